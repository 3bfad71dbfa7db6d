// The library's own module: recorded on process attach, used to make the library the resource
// source while it loads its templates, cursor and HTML.
#pragma once

#include "grid/TXPropertyGridApi.h"

#include <windows.h>

TXPG_API HINSTANCE TXPropertyGridModule();
