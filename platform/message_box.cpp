// Message boxes: modal boxes over SDL shown by a process of their own that a stop signal can end,
// or automatic answers with a record when tests ask for them.
#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/stop_signals.h"

extern char** environ;

namespace {

bool answeringAutomatically = false;
int automaticAnswer = IDNO;
std::vector<ShownMessageBox> answered;

// The box's process finds its box in these and writes its answer to the descriptor in the first.
const char answerVariable[] = "BAYCOURIER_MESSAGE_BOX";
const char titleVariable[] = "BAYCOURIER_MESSAGE_BOX_TITLE";
const char textVariable[] = "BAYCOURIER_MESSAGE_BOX_TEXT";
const char typeVariable[] = "BAYCOURIER_MESSAGE_BOX_TYPE";
// The descriptor the box's process writes its answer to.
constexpr int answerDescriptor = 3;
// How often the wait looks at the stop flag when no pipe wakes it.
constexpr int stopCheckMilliseconds = 100;
// A box process that could not start this program again exits with this.
constexpr int startFailed = 127;

Uint32 iconFlags(unsigned type) {
    switch (type & 0xF0) {
    case MB_ICONSTOP: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

bool isQuestion(unsigned type) { return (type & 0x0F) == MB_YESNO; }

// The box itself, shown by this process: its answer, or 0 when it could not be shown.
int showBoxHere(const char* text, const char* title, unsigned type) {
    const bool question = isQuestion(type);
    // Enter takes the first answer and Escape the last, as on Windows.
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, "No"},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"},
    };
    SDL_MessageBoxData box = {};
    box.flags = iconFlags(type);
    box.window = nullptr;
    box.title = title;
    box.message = text;
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? yesNo : ok;
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) return 0;
    // A box closed without a button (its window closed) is the Escape answer.
    if (answer < 0) return question ? IDNO : IDOK;
    return answer;
}

// A start of this program by showBoxInItsOwnProcess runs this before anything else: it shows the
// box it was given and hands the answer back, and the process ends there, before main. (A plain
// fork would share the game's connection to the display with the child; a fresh start shares
// nothing.) Variables that do not name an open pipe are not such a start and are left alone.
__attribute__((constructor(101))) void runAsBoxProcess() {
    const char* descriptorText = std::getenv(answerVariable);
    const char* title = std::getenv(titleVariable);
    const char* text = std::getenv(textVariable);
    const char* type = std::getenv(typeVariable);
    if (!descriptorText || !title || !text || !type) return;
    const int descriptor = std::atoi(descriptorText);
    struct stat pipeInfo;
    if (descriptor <= STDERR_FILENO || fstat(descriptor, &pipeInfo) != 0 || !S_ISFIFO(pipeInfo.st_mode)) return;
    const int answer = showBoxHere(text, title, unsigned(std::strtoul(type, nullptr, 10)));
    const ssize_t written = write(descriptor, &answer, sizeof answer);
    _exit(written == ssize_t(sizeof answer) ? 0 : 1);
}

std::string variable(const char* name, const std::string& value) { return std::string(name) + "=" + value; }

bool isBoxVariable(const char* entry) { return std::strncmp(entry, answerVariable, sizeof answerVariable - 1) == 0; }

// Shows the box by a fresh start of this program and waits for its answer or a stop signal.
// False when that process could not be started (the caller then shows the box itself).
bool showBoxInItsOwnProcess(const char* text, const char* title, unsigned type, int& answer) {
    // Everything the child needs is made before the fork: until its exec, a child of a process
    // with threads may only make calls that are safe in a signal handler.
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry)
        if (!isBoxVariable(*entry)) entries.push_back(*entry);
    entries.push_back(variable(answerVariable, std::to_string(answerDescriptor)));
    entries.push_back(variable(titleVariable, title));
    entries.push_back(variable(textVariable, text));
    entries.push_back(variable(typeVariable, std::to_string(type)));
    std::vector<char*> environment;
    for (std::string& entry : entries) environment.push_back(&entry[0]);
    environment.push_back(nullptr);
    char name[] = "baycourier-message-box";
    char* arguments[] = {name, nullptr};
    const pid_t parent = getpid();
    int answerPipe[2];
    if (pipe2(answerPipe, O_CLOEXEC) != 0) return false;

    const pid_t child = fork();
    if (child < 0) {
        close(answerPipe[0]);
        close(answerPipe[1]);
        return false;
    }
    if (child == 0) {
        // A group of its own, so that ending it also ends the box's own helpers; and it ends
        // with the game, however the game ends.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(startFailed);
        // The answer's end, open across the exec, at the number the box's process is told.
        if (answerPipe[1] == answerDescriptor)
            fcntl(answerDescriptor, F_SETFD, 0);
        else if (dup2(answerPipe[1], answerDescriptor) != answerDescriptor)
            _exit(startFailed);
        execve("/proc/self/exe", arguments, environment.data());
        _exit(startFailed);
    }
    setpgid(child, child);
    close(answerPipe[1]);

    bool gotAnswer = false, ended = false;
    while (!gotAnswer && !ended) {
        if (stopRequested()) break;
        pollfd waits[2] = {{answerPipe[0], POLLIN, 0}, {stopSignalDescriptor(), POLLIN, 0}};
        if (poll(waits, 2, stopCheckMilliseconds) <= 0) continue;
        if (waits[0].revents == 0) continue;
        int value = 0;
        ssize_t got;
        do got = read(answerPipe[0], &value, sizeof value);
        while (got < 0 && errno == EINTR);
        if (got == ssize_t(sizeof value)) {
            gotAnswer = true;
            answer = value;
        } else {
            // The box's process ended without an answer.
            ended = true;
        }
    }
    close(answerPipe[0]);
    const bool stopped = !gotAnswer && !ended;
    if (stopped) {
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (stopped) {
        answer = boxEndedByStopSignal;
        return true;
    }
    if (gotAnswer) return true;
    // A process that could not start this program again showed nothing: the box is shown here.
    if (WIFEXITED(status) && WEXITSTATUS(status) == startFailed) return false;
    answer = 0;
    return true;
}

}  // namespace

int messageBox(const char* text, const char* title, unsigned type) {
    std::fprintf(stderr, "%s: %s\n", title, text);
    if (answeringAutomatically) {
        answered.push_back(ShownMessageBox{text, title, type});
        return isQuestion(type) ? automaticAnswer : IDOK;
    }
    if (stopRequested()) return boxEndedByStopSignal;
    int answer = 0;
    // The box that says memory ran out may find too little for the process's copy of the
    // environment; it is shown here then.
    try {
        if (showBoxInItsOwnProcess(text, title, type, answer)) return answer;
    } catch (const std::bad_alloc&) {
    }
    answer = showBoxHere(text, title, type);
    return stopRequested() ? boxEndedByStopSignal : answer;
}

void answerMessageBoxesAutomatically(int questionAnswer) {
    answeringAutomatically = true;
    automaticAnswer = questionAnswer;
    answered.clear();
}

void showMessageBoxesForReal() { answeringAutomatically = false; }

const std::vector<ShownMessageBox>& answeredMessageBoxes() { return answered; }

void forgetAnsweredMessageBoxes() { answered.clear(); }
