// Message boxes: modal boxes over SDL, or automatic answers with a record when tests ask for them.
#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace {

bool answeringAutomatically = false;
int automaticAnswer = IDNO;
std::vector<ShownMessageBox> answered;

Uint32 iconFlags(unsigned type) {
    switch (type & 0xF0) {
    case MB_ICONSTOP: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

int messageBox(const char* text, const char* title, unsigned type) {
    const bool question = (type & 0x0F) == MB_YESNO;
    std::fprintf(stderr, "%s: %s\n", title, text);
    if (answeringAutomatically) {
        answered.push_back(ShownMessageBox{text, title, type});
        return question ? automaticAnswer : IDOK;
    }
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

void answerMessageBoxesAutomatically(int questionAnswer) {
    answeringAutomatically = true;
    automaticAnswer = questionAnswer;
    answered.clear();
}

void showMessageBoxesForReal() { answeringAutomatically = false; }

const std::vector<ShownMessageBox>& answeredMessageBoxes() { return answered; }

void forgetAnsweredMessageBoxes() { answered.clear(); }
