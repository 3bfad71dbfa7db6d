#include "framework/Framework.h"
