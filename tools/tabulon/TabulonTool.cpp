/*
 * Picks a command handler by the first argument and runs it with the remaining arguments and the
 * shared output streams. RunTabulon answers an empty argument list or a help flag with the full
 * usage text. Otherwise it looks the name up in a fixed table and hands over the rest. An unknown
 * name gets the usage text and exit status 2. Usage and Fail write to the error stream and return
 * the matching exit code, so a handler can return their result directly. LoadPackedOrReport
 * reports a failed load in the same way.
 */
#include "TabulonTool.h"

#include "Commands.h"

namespace tabulon::tool {

const char kUsage[] =
    "usage: tabulon COMMAND ARGUMENTS\n"
    "\n"
    "  info FILE                          header fields, totals, sizes, and whether FILE loads\n"
    "  dump FILE [PATH]                   categories, records and attributes with their values,\n"
    "                                     optionally below one CATEGORY or CATEGORY/RECORD\n"
    "  get FILE CATEGORY/RECORD/ATTRIBUTE [INDEX]\n"
    "                                     one value (INDEX 0 by default), printed by its type\n"
    "  pack TEXT SCHEMA OUT               write an unpacked text + schema pair as packed file OUT\n"
    "  unpack FILE TEXT SCHEMA            write packed FILE as an unpacked text + schema pair\n"
    "  verify FILE                        load FILE and walk every node\n"
    "\n"
    "FILE is a packed database. Exit status: 0 success, 1 failure (reason on standard error),\n"
    "2 bad usage.\n";

// Prints a one-line usage for a single command, unlike the full kUsage text.
int Usage(ToolIo& io, const char* command, const char* arguments) {
  io.err << "usage: tabulon " << command << " " << arguments << "\n";
  return eExit_Usage;
}

int Fail(ToolIo& io, const std::string& what) {
  io.err << "tabulon: " << what << "\n";
  return eExit_Failed;
}

// Returns only a bool, so the caller must still return eExit_Failed itself; the message reads
// "tabulon: PATH: reason".
bool LoadPackedOrReport(CDatabaseFile& file, const std::string& path, ToolIo& io) {
  std::string reason;
  if (file.LoadPacked(path, reason)) return true;
  Fail(io, path + ": " + reason);
  return false;
}

int RunTabulon(const std::vector<std::string>& args, ToolIo& io) {
  // With no arguments the usage text goes to the error stream with status 2; an explicit help
  // request sends it to standard output with status 0.
  if (args.empty()) {
    io.err << kUsage;
    return eExit_Usage;
  }
  const std::string& command = args[0];
  if (command == "-h" || command == "--help" || command == "help") {
    io.out << kUsage;
    return eExit_Ok;
  }
  // Drops the command name, so each handler sees only its own arguments.
  const Args rest(args.begin() + 1, args.end());
  struct {
    const char* name;
    int (*run)(const Args&, ToolIo&);
  } const commands[] = {{"info", InfoCommand},     {"dump", DumpCommand}, {"get", GetCommand},
                        {"verify", VerifyCommand}, {"pack", PackCommand}, {"unpack", UnpackCommand}};
  // The match is exact and case-sensitive, and the first matching entry wins.
  for (const auto& c : commands) {
    if (command == c.name) return c.run(rest, io);
  }
  io.err << "tabulon: unknown command '" << command << "'\n" << kUsage;
  return eExit_Usage;
}

}  // namespace tabulon::tool
