// The tool's sub-commands; each takes its own arguments (after the command name).
#pragma once

#include <string>
#include <vector>

#include "DatabaseFile.h"
#include "TabulonTool.h"

namespace tabulon::tool {

using Args = std::vector<std::string>;

int InfoCommand(const Args& args, ToolIo& io);
int DumpCommand(const Args& args, ToolIo& io);
int GetCommand(const Args& args, ToolIo& io);
int VerifyCommand(const Args& args, ToolIo& io);
int PackCommand(const Args& args, ToolIo& io);
int UnpackCommand(const Args& args, ToolIo& io);

// Shared by the commands: report on io.err and return the exit status to give.
// "usage: tabulon COMMAND ARGUMENTS"; eExit_Usage.
int Usage(ToolIo& io, const char* command, const char* arguments);
// "tabulon: WHAT"; eExit_Failed.
int Fail(ToolIo& io, const std::string& what);
// Loads the packed file at `path` into `file`; when it cannot, reports "tabulon: PATH: reason"
// and returns false.
bool LoadPackedOrReport(CDatabaseFile& file, const std::string& path, ToolIo& io);

}  // namespace tabulon::tool
