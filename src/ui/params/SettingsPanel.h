#pragma once

class QWidget;
class TItemRepository;

// What the settings dialog asks of the side panel: the panel applies a
// changed setting at once and tells what the information tree shows.
class TSettingsPanel
{
public:
    struct TTaskCounts
    {
        int ToDo;
        int Done;
    };

    // The panel and the tab at the edge of ScreenEdge.
    virtual void PlaceWindows() = 0;
    // Both lists in the order of Params.SortBy, each with its selected task
    // still selected and in view.
    virtual void ResortLists() = 0;
    // The background rebuilt from Params.
    virtual void ApplyBackground() = 0;
    // The task database; null when it could not be opened.
    virtual TItemRepository* Repository() const = 0;
    virtual TTaskCounts CountTasks() const = 0;
    // The sync dialog, over parent.
    virtual void OpenSyncDialog(QWidget* parent) = 0;

protected:
    ~TSettingsPanel() = default;
};
