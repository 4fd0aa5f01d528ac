#include "ui/panel/MainWindow.h"

#include "config/LoadSettings.h"
#include "config/Settings.h"
#include "platform/DesktopWindow.h"
#include "services/Journal.h"
#include "services/Paths.h"
#include "services/SafetySnapshot.h"
#include "store/Clock.h"
#include "store/DateTime.h"
#include "store/ItemRepository.h"
#include "store/SortOrders.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ShowHelp.h"
#include "ui/drawing/Background.h"
#include "ui/drawing/ColorMaths.h"
#include "ui/drawing/Wash.h"
#include "ui/drawing/WindowBorder.h"
#include "ui/drawing/WindowShape.h"
#include "ui/panel/FilterBar.h"
#include "ui/panel/Placement.h"
#include "ui/panel/QuickAddLine.h"
#include "ui/panel/ScreenColors.h"
#include "ui/panel/ScreenTab.h"
#include "ui/panel/TaskDelegate.h"
#include "ui/panel/TaskHint.h"
#include "ui/panel/TaskListBox.h"
#include "ui/panel/UndoNotice.h"
#include "update/UpdateCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <array>

TfrmList* frmList = nullptr;

namespace {

constexpr int kPanelRadius = 14;
// The panel's size where the work area holds it.
constexpr QSize kPanelSize(300, 550);

// The background as the lists lay it under their rows, moved 60 % of the way
// to the lists' own colour: a picture stays a picture, a plain colour a colour.
QBrush Washed(const QBrush& background, QRgb listColour)
{
    if (background.style() == Qt::TexturePattern)
        return QBrush(MakeWash(background.textureImage(), listColour, 0.6F));
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(background.color());
    return QBrush(QColor(MakeWash(pixel, listColour, 0.6F).pixel(0, 0)));
}

} // namespace

TfrmList::TfrmList(const TErrorReporter& reportError)
    // Stay-on-top for good: the slid-out panel is hidden, so only the slid-in
    // one is ever above other windows.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    frmList = this;
    CreateControls();
    create();
    try {
        LoadSettings(UserDataPath(QStringLiteral("config.ini")), reportError);
    } catch (const std::exception& error) {
        reportError(error);
    }
    ApplyDisplayMode();
    if (Params.FirstHelp)
        ShowHelp(QStringLiteral("demarragerapide"));
    OpenTasks();

    ListBox1->SetItemHeight(ListItemHeight());
    ListBox2->SetItemHeight(ListBox1->ItemHeight());

    FBackgroundReady = true;
    ApplyBackground();

    // The program always starts with the panel slid out (FPanelShown false):
    // only the tab shows.
    FFormTab = std::make_unique<TFormTab>();
    UpdateTabCaption();
    Platform::PrepareToShow(FFormTab->windowHandle(), Platform::TEdgeWindow::Handle);
    FFormTab->show();
    FPanelScreen.FollowPointer();
    PlaceWindows();

    // Keep both windows at their edge when the work area or the monitors change.
    connect(&FPanelScreen, &TPanelScreen::Changed, this, &TfrmList::PlaceWindows);
    StartUpdateTimer();
    if (FRepository)
        StartSync();
}

TfrmList::~TfrmList()
{
    FSync.reset();
    FFilterBar.reset();
    ListBox1->Clear();
    ListBox2->Clear();
    ListBox1->SetBackground(QBrush(), QBrush());
    ListBox2->SetBackground(QBrush(), QBrush());
    FFormTab.reset();
    FTasks.Clear();
    FRepository.reset();
    frmList = nullptr;
}

void TfrmList::CreateControls()
{
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(QStringLiteral("Notavo"));
    setFixedSize(kPanelSize);
    SetHelpKeyword(this, "list");

    EditLine = new QLineEdit(this);
    EditLine->setObjectName(QStringLiteral("EditLine"));
    EditLine->setGeometry(5, 8, 283, 23);
    EditLine->setPlaceholderText(
        Translations::Caption("tfrmlist.editline.texthint", "What do you want to remember ?"));
    SetHelpKeyword(EditLine, "edit");
    FUndoNotice = new TUndoNotice(EditLine);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 40, 282, 500);
    PageControl1->setDocumentMode(true);
    SetHelpKeyword(PageControl1, "tabchoose");
    SetHelpKeyword(PageControl1->tabBar(), "tabchoose");

    const auto makeSheet = [this](const char* name, const char* listName, const char* keyword,
                                  TListBox*& list) {
        auto* sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(name));
        list = new TListBox(sheet);
        list->setObjectName(QString::fromLatin1(listName));
        list->setItemDelegate(new TTaskDelegate(list));
        list->setFrameShape(QFrame::NoFrame);
        SetHelpKeyword(list, keyword);
        auto* layout = new QHBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(list);
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        return sheet;
    };
    TabSheet1 = makeSheet("TabSheet1", "ListBox1", "todo", ListBox1);
    TabSheet2 = makeSheet("TabSheet2", "ListBox2", "done", ListBox2);
    PageControl1->addTab(TabSheet1, Translations::Caption("tfrmlist.tabsheet1.caption", "To do"));
    PageControl1->addTab(TabSheet2, Translations::Caption("tfrmlist.tabsheet2.caption", "Done"));
    PageControl1->setCurrentWidget(TabSheet2);

    for (QObject* control : {static_cast<QObject*>(this), static_cast<QObject*>(EditLine),
                             static_cast<QObject*>(PageControl1->tabBar())})
        control->installEventFilter(this);
    FFilterBar = std::make_unique<TFilterBar>(this, EditLine, PageControl1, ListBox1, ListBox2);
    FQuickAdd = new TQuickAddLine(EditLine, this);
    connect(FQuickAdd, &TQuickAddLine::HeightChanged, this, &TfrmList::LayOutPages);
    EditLine->setFocus();
}

void TfrmList::ApplyDisplayMode()
{
    const TDisplayColors colors = DisplayModeColors(Params.TextDisplay);
    for (QWidget* control : {static_cast<QWidget*>(EditLine), static_cast<QWidget*>(ListBox1),
                             static_cast<QWidget*>(ListBox2)}) {
        QPalette palette = control->palette();
        const QRgb text = ScreenColor(colors.Text).rgb();
        const QRgb background = ScreenColor(colors.Background).rgb();
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Base, background);
        // The entry line's hint: half way to the background, as long as it reads.
        palette.setColor(QPalette::PlaceholderText,
                         ReadableColor(BlendColor(text, background, 0.5F), background, text));
        control->setPalette(palette);
    }
}

void TfrmList::OpenTasks()
{
    try {
        FRepository = OpenUserTasks();
        TakeDailySnapshot(*FRepository);
        FRepository->Load(FTasks);
    } catch (const std::exception& error) {
        const QString message = QString::fromUtf8(error.what());
        WriteJournal(QStringLiteral("Base de données : ") + message);
        MessageBox::ShowError(urec::traddatabaseerror.Text(), message);
    }
    RefreshLists();
}

// ---- Placement ----------------------------------------------------------

void TfrmList::PlaceWindows()
{
    if (!FFormTab)
        return;
    const TPlacement place = PlaceFor(ScreenEdge, FPanelScreen.Area(), kPanelSize, FPanelShown,
                                      FTabThickness, FTabLength);
    // Boxes and dialogs open on the monitor of the panel, which they take from
    // the panel's window.
    if (QScreen* screen = FPanelScreen.Screen()) {
        const std::initializer_list<const QWidget*> windows{this, FFormTab.get()};
        for (const QWidget* window : windows) {
            if (QWindow* handle = window->windowHandle())
                handle->setScreen(screen);
        }
    }
    setFixedSize(place.Panel.size());
    setGeometry(place.Panel);
    FFormTab->setGeometry(place.Tab);
    FPlacementWatch.Placed(this, place.Panel.topLeft());
    FPlacementWatch.Placed(FFormTab.get(), place.Tab.topLeft());
    UpdateTabCaption();
    FFormTab->show();
    FFormTab->raise();
    // A dialog open meanwhile (the settings, where the edge was changed)
    // stays above the tab just raised.
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->raise();
    ApplyWindowShape();
    FFormTab->ApplyWindowShape();
    update();
    FFormTab->update();
    // Window managers pull a window beyond the screen edge back into view, so
    // the slid-out panel is hidden; it is shown again at its slid-in place.
    if (!FPanelShown) {
        hide();
    } else if (!isVisible()) {
        Platform::PrepareToShow(windowHandle(), Platform::TEdgeWindow::Panel);
        show();
    }
}

void TfrmList::ToggleShown()
{
    FPanelShown = !FPanelShown;
    if (FPanelShown)
        FPanelScreen.FollowPointer();
    UpdateTabCaption();
    // "To do" in front at each slide-in, and only then: a panel placed again
    // (another edge, another monitor) keeps the page and the control in use.
    if (FPanelShown)
        PageControl1->setCurrentWidget(TabSheet1);
    PlaceWindows();
    if (FPanelShown) {
        TakeKeyboard();
        if (FSync)
            FSync->PanelShown();
    }
}

void TfrmList::ShowPanel()
{
    if (!FPanelShown)
        ToggleShown();
    TakeKeyboard();
}

void TfrmList::TakeKeyboard()
{
    // A box or dialog waiting for an answer keeps the keyboard: the panel
    // behind it would take keys that go nowhere. When it has gone, the panel
    // gets the keyboard back where it was.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
        return;
    }
    raise();
    activateWindow();
    EditLine->setFocus();
}

void TfrmList::HidePanel()
{
    if (FPanelShown)
        ToggleShown();
}

void TfrmList::UpdateTabCaption()
{
    if (FFormTab)
        FFormTab->SetGlyph(TabGlyph(ScreenEdge, FPanelShown));
    if (FPanelShown)
        raise();
}

void TfrmList::ApplyWindowShape()
{
    const QRegion region = WindowShapeRegion(width(), height(), ScreenEdge, kPanelRadius);
    if (!region.isEmpty())
        setMask(region);
}

void TfrmList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The entry line and the pages keep their margins; the lists take the
    // height the panel has.
    EditLine->setGeometry(5, 8, width() - 17, 23);
    LayOutPages();
    ApplyWindowShape();
    if (FBackgroundReady && FBackground.size() != size())
        ApplyBackground();
    update();
}

void TfrmList::LayOutPages()
{
    if (FQuickAdd == nullptr)
        return;
    // What quick-add understood takes the top of the lists' place.
    const QRect place(8, 40, width() - 18, height() - 50);
    const int said = FQuickAdd->Height();
    FQuickAdd->Place(place);
    FFilterBar->PlacePages(place.adjusted(0, said, 0, 0));
}

void TfrmList::closeEvent(QCloseEvent* event)
{
    event->accept();
    QCoreApplication::quit();
}

// ---- Background ---------------------------------------------------------

void TfrmList::ApplyBackground()
{
    if (!FBackgroundReady)
        return;
    const QColor colour = ScreenColor(Params.BackgroundColor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    BuildBackground();
    const QBrush background = FBackground.isNull() ? QBrush(colour) : QBrush(FBackground);
    const QBrush washed = Washed(background, ListBox1->palette().color(QPalette::Base).rgb());
    ListBox1->SetBackground(background, washed);
    ListBox2->SetBackground(background, washed);
    update();
}

void TfrmList::BuildBackground()
{
    if (width() <= 0 || height() <= 0)
        return;
    QString path = Params.BgImage;
    if (!path.isEmpty() && !HasDrivePart(path))
        path = UserDataPath(path);
    const TBackgroundResult result =
        ::BuildBackground(width(), height(), ScreenColor(Params.BackgroundColor).rgb(),
                          Params.BgMode, path, Params.BgImageMode, Params.BgPattern);
    FBackground = result.Image;
    if (!result.Error.isEmpty())
        MessageBox::ShowWarning(urec::tradimageloaderror.Text() + QStringLiteral("\r\n") + path +
                                    QStringLiteral("\r\n") + result.Error,
                                this);
}

void TfrmList::paintEvent(QPaintEvent*)
{
    // The window's colour is laid by the toolkit; a picture goes over it. The
    // border is drawn at each paint rather than kept in a copy of the
    // background: one window-sized image less.
    QPainter painter(this);
    const QRgb colour = ScreenColor(Params.BackgroundColor).rgb();
    if (FBackground.isNull()) {
        DrawWindowBorder(painter, width(), height(), ScreenEdge, kPanelRadius, DarkenColor(colour),
                         colour);
        return;
    }
    painter.drawImage(0, 0, FBackground);
    DrawWindowBorder(painter, width(), height(), ScreenEdge, kPanelRadius, DarkenColor(colour),
                     FBackground);
}

// ---- Lists --------------------------------------------------------------

void TfrmList::RefreshLists()
{
    const TSortOrder order = SortOrderOf(Params.SortBy);
    FTasks.Sort([order](const TItem& a, const TItem& b) { return CompareTasks(order, a, b); });
    std::vector<TItem*> toDo;
    std::vector<TItem*> done;
    for (TItem* task : FTasks)
        (task->Status == 2 ? done : toDo).push_back(task);
    ListBox1->Clear();
    ListBox2->Clear();
    ListBox1->Append(toDo);
    ListBox2->Append(done);
    FHintIndex = -1;
}

void TfrmList::ResortLists()
{
    std::array<const TItem*, 2> selected{};
    const std::array<TListBox*, 2> lists{ListBox1, ListBox2};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const int index = lists[i]->ItemIndex();
        selected[i] = index >= 0 ? lists[i]->Item(index) : nullptr;
    }
    RefreshLists();
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (selected[i] != nullptr)
            lists[i]->SetItemIndex(lists[i]->IndexOf(selected[i]));
    }
}

int TfrmList::InsertSorted(TListBox* list, TItem* task)
{
    // Binary search for the first entry that does not sort before the task;
    // the list is kept in CompareTasks order, so this equals a forward walk.
    const TSortOrder order = SortOrderOf(Params.SortBy);
    int low = 0;
    int high = list->Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareTasks(order, *list->Item(middle), *task) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    list->Insert(low, task);
    return low;
}

int TfrmList::ListItemHeight() const
{
    return QFontMetrics(ListBox1->font()).height() + 8;
}

TSettingsPanel::TTaskCounts TfrmList::CountTasks() const
{
    TTaskCounts counts{0, 0};
    for (const TItem* task : FTasks)
        ++(task->Status == 2 ? counts.Done : counts.ToDo);
    return counts;
}

namespace {

bool IsOverdue(const TItem& task, TDateTime today)
{
    return task.Status == 1 && task.DueDate > 0 && task.DueDate < today;
}

} // namespace

int TfrmList::CountOverdue() const
{
    const TDateTime today = Clock::Today();
    int count = 0;
    for (const TItem* task : FTasks) {
        if (IsOverdue(*task, today))
            ++count;
    }
    return count;
}

QStringList TfrmList::OverdueTexts(int limit) const
{
    const TDateTime today = Clock::Today();
    QStringList texts;
    for (int i = 0; i < ListBox1->Count() && texts.size() < limit; ++i) {
        if (IsOverdue(*ListBox1->Item(i), today))
            texts << ListBox1->Item(i)->Text;
    }
    return texts;
}

TListBox* TfrmList::CurrentList() const
{
    return PageControl1->currentWidget() == TabSheet2 ? ListBox2 : ListBox1;
}

TListBox* TfrmList::ListOfStatus(int status) const
{
    return status == 2 ? ListBox2 : ListBox1;
}

void TfrmList::ListMouseMove(TListBox* list, const QPoint& point)
{
    const int index = list->ItemAt(point);
    if (list == FHintList && index == FHintIndex)
        return;
    FHintList = list;
    FHintIndex = index;
    list->SetHint(index >= 0 ? TaskHint(*list->Item(index), list->TextCut(index)) : QString());
}
