/*
 * Passes the process arguments to AfxWinMain and returns its exit status.
 */
#include "platform/app.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
