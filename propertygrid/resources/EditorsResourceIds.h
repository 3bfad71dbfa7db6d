#pragma once
// Resource and control ids of the property editors' dialog templates (Editors.rc).

#define IDD_TXPG_FILE_EDITOR 10004
#define IDD_TXPG_ENUM_EDITOR 10005
#define IDD_TXPG_DROPLIST 10006
#define IDD_TXPG_DROPLIST_SHADOW 10007

// Controls of the editors (the edit shares id 10000 with the simple value dialog).
#define IDC_TXPG_EDITOR_EDIT 10000
#define IDC_TXPG_FILE_BROWSE 10002
#define IDC_TXPG_FILE_EXECUTE 10003
#define IDC_TXPG_DROPLIST_LIST 10005
#define IDC_TXPG_ENUM_DROP 10006
#define IDC_TXPG_DROPLIST_GRIP 1259
