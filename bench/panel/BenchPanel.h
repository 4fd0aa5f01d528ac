#pragma once

#include "TempAppData.h"

#include <memory>
#include <vector>

// A program may ask for another number of tasks at build time.
#ifndef NOTAVO_BENCH_TASKS
#define NOTAVO_BENCH_TASKS 100'000
#endif

class TfrmList;
class TItem;
class TListBox;

// The real side panel over a per-user folder of its own, whose database holds
// TaskCount tasks, half of them done; built on first use and shared by every
// benchmark of the program.
class TBenchPanel final
{
public:
    static constexpr int TaskCount = NOTAVO_BENCH_TASKS;

    static TBenchPanel& Get();
    // Closes the panel; called before the application object goes.
    static void Release();

    ~TBenchPanel();
    TBenchPanel(const TBenchPanel&) = delete;
    TBenchPanel& operator=(const TBenchPanel&) = delete;

    TfrmList& Panel() const { return *FPanel; }
    // Closes the panel and builds a new one over the same folder, as a new
    // start does, with the panel slid out.
    void Restart();
    // Sets the sort order, refills the lists and lets them settle.
    void Order(const char* sortBy) const;
    // Slides the panel in, which brings the "To do" page to the front.
    TListBox& ToDoList() const;
    // Every task, in the panel's current order.
    std::vector<TItem*> Tasks() const;

    // Runs what the event loop has pending: the lists' delayed layout, repaints.
    static void Settle();

private:
    TBenchPanel();

    TempAppData FApp;
    std::unique_ptr<TfrmList> FPanel;
};
