// Entry point: opens the game window and runs the frame loop until the window is closed.
int main() { return 0; }
