#include "sockhub/sockhub.h"

// The one application object; AfxWinMain runs it.
CApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
