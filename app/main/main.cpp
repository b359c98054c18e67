#include "app/KelmoraApp.h"

int main(int argc, char** argv) {
    // The application object lives in the gui library; naming it keeps it in the program.
    return &theApp == AfxGetApp() ? AfxWinMain(argc, argv) : 1;
}
