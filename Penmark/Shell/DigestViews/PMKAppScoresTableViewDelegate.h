#pragma once

class PMKAppScoresTableView;

// Hears the Delete key on the application list. Main thread only.
class PMKAppScoresTableViewDelegate {
public:
    virtual ~PMKAppScoresTableViewDelegate() = default;
    virtual void deleteSelectionFromTableView(PMKAppScoresTableView& tableView) = 0;
};
