// The tool's sub-commands; each takes its own arguments (after the command name).
#pragma once

#include <string>
#include <vector>

#include "TabulonTool.h"

namespace tabulon::tool {

using Args = std::vector<std::string>;

int InfoCommand(const Args& args, ToolIo& io);
int DumpCommand(const Args& args, ToolIo& io);
int GetCommand(const Args& args, ToolIo& io);
int VerifyCommand(const Args& args, ToolIo& io);
int PackCommand(const Args& args, ToolIo& io);
int UnpackCommand(const Args& args, ToolIo& io);

}  // namespace tabulon::tool
