// Diagnostic log: the stream and its opening.
#include "common/diagnostic_log.h"

std::ofstream diagnosticLog;

bool openDiagnosticLog(const char* path) {
    if (diagnosticLog.is_open()) diagnosticLog.close();
    diagnosticLog.clear();
    diagnosticLog.open(path, std::ios::out | std::ios::trunc);
    return diagnosticLog.is_open();
}
