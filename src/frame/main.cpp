#include "core/main_win.h"
#include "platform/app.h"

int main(int argc, char** argv) {
    // The application object registers itself when constructed; naming it here keeps it in the link.
    if (AfxGetApp() != &g_app) return 1;
    return AfxWinMain(argc, argv);
}
