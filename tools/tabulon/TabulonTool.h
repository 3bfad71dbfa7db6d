// The tabulon command-line tool: inspect, query, convert and verify databases.
//
//   tabulon info FILE                    header fields, totals, sizes, and whether the file loads
//   tabulon dump FILE [PATH]             every category, record and attribute with its values
//   tabulon get FILE CAT/REC/ATTR [INDEX] one value, printed by its type
//   tabulon pack TEXT SCHEMA OUT         unpacked text + schema to a packed file
//   tabulon unpack FILE TEXT SCHEMA      packed file to unpacked text + schema
//   tabulon verify FILE                  load and walk every node
//
// Exit status: 0 success, 1 the operation failed (reason on standard error), 2 bad usage.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tabulon::tool {

enum eExitStatus { eExit_Ok = 0, eExit_Failed = 1, eExit_Usage = 2 };

struct ToolIo {
  std::ostream& out;
  std::ostream& err;
  bool progress = false;  // show progress of long operations on err (a terminal)
};

// Runs one command; args excludes the program name.
int RunTabulon(const std::vector<std::string>& args, ToolIo& io);

extern const char kUsage[];

}  // namespace tabulon::tool
