// Import/export switch of the framework layer. The same sources build a static library
// (nothing to export) and a shared library (VornFramework.dll) whose users import it.
#pragma once

#if defined(VORN_FRAMEWORK_BUILD_DLL)
#define FW_API __declspec(dllexport)
#elif defined(VORN_FRAMEWORK_USE_DLL)
#define FW_API __declspec(dllimport)
#else
#define FW_API
#endif
