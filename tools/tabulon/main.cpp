// tabulon: the database command-line tool.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "TabulonTool.h"

#ifdef _WIN32
#include <io.h>
// The aliases let one terminal check build on both Windows and POSIX.
#define VORN_ISATTY _isatty
#define VORN_FILENO _fileno
#else
#include <unistd.h>
#define VORN_ISATTY isatty
#define VORN_FILENO fileno
#endif

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Progress output is enabled only when standard error is a terminal, so redirected error output
  // stays free of progress lines.
  tabulon::tool::ToolIo io{std::cout, std::cerr, VORN_ISATTY(VORN_FILENO(stderr)) != 0};
  const int status = tabulon::tool::RunTabulon(args, io);
  std::cout.flush();
  return status;
}
