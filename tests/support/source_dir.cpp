/*
 * Gives tests the source folder compiled in through the RIGDESK_SOURCE_DIR macro.
 */
#include "support/source_dir.h"

namespace testsupport {

std::string SourceDir() { return RIGDESK_SOURCE_DIR; }

}  // namespace testsupport
