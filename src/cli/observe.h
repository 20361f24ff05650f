// What a script can look at: the state of the main window's views, captions
// and menus, and of the key-map window while it is open, as JSON.
#pragma once
#include <string>
#include <vector>

#include "cli/json.h"
#include "ui/main_form.h"

namespace kfk::cli {

// The names "observe" accepts, in the order "observe" with no name gives them.
const std::vector<std::string>& ObservationNames();

// One observation of the main window (null when it was never created). Throws
// UsageError for an unknown name.
Json Observe(TFormMain* form, const std::string& what);

// The host upgrade report as JSON: each part a list of objects.
Json UpgradeReportJson(const UpgradeReport& report);

// The cells of every row of a list view: the caption, then the sub-items.
Json RowsOf(const TListView& view);
Json ColumnWidthsOf(const TListView& view);

}  // namespace kfk::cli
