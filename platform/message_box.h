// Message boxes: the modal questions and failure notices, with the Windows button and icon flags.
#pragma once

#include <string>
#include <vector>

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONERROR = MB_ICONSTOP;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// What a box answers when a stop signal (see platform/stop_signals.h) ended it unanswered.
constexpr int boxEndedByStopSignal = -1;

// Shows a box with the text (line breaks allowed) and the title, owned by no window, and waits
// for the answer: IDOK for MB_OK, IDYES or IDNO for MB_YESNO. The box is also written to the
// standard error stream, so a failure on a machine with no display still says why. A box that
// cannot be shown (no display, or none that can show a box) answers 0, as on Windows, so the
// caller decides what a question nobody saw means.
// The box is shown by a process of its own, a fresh start of this program that shows only the
// box, so the wait for the answer can also see a stop signal: when one arrives (or has arrived
// before the call) the box's process and whatever it started are ended, no box stays on the
// screen, and the answer is boxEndedByStopSignal. Where no such process can be started, the box
// is shown by this process, and a stop signal is seen once the box is answered.
int messageBox(const char* text, const char* title, unsigned type);

// A box as it was asked for.
struct ShownMessageBox {
    std::string text;
    std::string title;
    unsigned type = 0;
};

// From now on boxes are not shown but answered at once: questions with the given answer (0 for
// a question that could not be shown), notices with IDOK. Every box is recorded; the record starts empty. For tests, which must not block.
void answerMessageBoxesAutomatically(int questionAnswer);
// Shows real boxes again.
void showMessageBoxesForReal();
// The boxes answered automatically so far.
const std::vector<ShownMessageBox>& answeredMessageBoxes();
void forgetAnsweredMessageBoxes();
