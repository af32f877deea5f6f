#include <cstdio>
#include <cstdlib>

#include "sockhub/sockhub.h"

// The one application object; AfxWinMain runs it.
CApp theApp;

int main(int argc, char** argv) {
    const int rc = AfxWinMain(argc, argv);
    // The shut-down has saved the settings and closed the logs and sockets. The toolkit may still be
    // resolving the TCI server's name in a thread of its own; ending here, without tearing down static
    // objects under that thread, keeps the exit clean.
    std::fflush(nullptr);
    std::_Exit(rc);
}
