// Resource ids of the help pane.
#pragma once

// The help page template: resource type HTML (23), UTF-16 LE text with a byte-order mark.
#define IDR_TXPG_HELP_TEMPLATE 10003
