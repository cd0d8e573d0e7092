/*
 * Joins the window's panes, commands, menus and bars to the editor state, which holds the symbol,
 * the tabs' files and the settings. A change in either form leads to UpdateSymbol, which has the
 * state work out the symbol and then sets which commands are enabled. The state is given the frame
 * itself, whose short accessors at the end pass form values out and labels, title and repaint
 * requests in. Triggered commands go through Run. While a dialog or a drag holds the busy flag,
 * drops are refused.
 */
#include "editor/qt/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <cerrno>
#include <cstring>

#include "editor/image_file_writer.h"
#include "editor/qt/about_box.h"
#include "editor/qt/edit_commands.h"
#include "editor/qt/shift_jis_qstring.h"
#include "editor/qt/toolbar_icons.h"

namespace editor_qt {
namespace {

constexpr char kNewQuestion[] = "編集中のデータが失われます。\r\nよろしいですか？";
constexpr char kSaveError[] = "ファイル保存中にエラーが発生しました。";
constexpr int kInputDroppedShownMs = 8000;

// A string_view need not end in a zero byte, so the length is passed along.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

LoadedForms LoadedFormsOf(const editor::EditorState& state) {
  LoadedForms forms;
  const editor::Settings& loaded = state.loadedSettings();
  forms.menuNo = loaded.menuNo;
  for (int field = 0; field < editor::kFieldCount; ++field) {
    // Field texts come from the snapshots, not from loadedSettings, so this has to run before
    // CreatePanes clears them.
    forms.fields[static_cast<std::size_t>(field)] = FromShiftJis(state.snapshot(static_cast<editor::FormField>(field)));
  }
  forms.password = FromShiftJis(loaded.encPwd);
  forms.encrypt = loaded.encrypt;
  return forms;
}

LoadedParameters LoadedParametersOf(const editor::Settings& loaded) {
  // Filled by position: the order must follow the members of LoadedParameters.
  return {loaded.level, loaded.version, loaded.autoExtent, loaded.moduleSize, loaded.carrier, loaded.menuNo};
}

// A copy that outlives the drop event, for reading after the drop has returned.
std::shared_ptr<QMimeData> CopyOf(const QMimeData& data) {
  auto copy = std::make_shared<QMimeData>();
  // Fetches the bytes of each offered format now, while the drag source can still supply them.
  for (const QString& format : data.formats()) copy->setData(format, data.data(format));
  return copy;
}

}  // namespace

CMainFrame::CMainFrame(FrameServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), state_(*this) {
  // Comes before CreatePanes, which fills both forms from what is loaded here.
  state_.LoadSettings(services_.settingsFiles);
  setWindowIcon(ApplicationIcon());
  CreatePanes();
  // The menus, the toolbar and the status bar look up their actions in actions_, so the commands
  // are made first.
  CreateCommands();
  CreateMenus();
  CreateToolbar();
  CreateStatusBar();
  UpdateCommandStates();
  // Opens at the smallest size that holds both forms.
  resize(0, 0);
  setAcceptDrops(true);
  // The connection is kept so that the destructor can cut it before the panes go.
  focusTracking_ = connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCommandStates(); });
  // Told once the window is up, not while it is still being made.
  QTimer::singleShot(0, this, [this] { ShowSettingsTrouble(); });
}

// The base class still moves the focus while it takes the window down.
CMainFrame::~CMainFrame() { disconnect(focusTracking_); }

void CMainFrame::CreatePanes() {
  // On a screen too small for both forms (a large scale factor, a small laptop) the panes scroll
  // inside a window that fits, rather than running off the screen.
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  auto* client = new QWidget(scroller_);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(kFormSideMargin, 0, kFormSideMargin, 0);
  outerSplitter_ = new PaneSplitter(Qt::Vertical, client);
  layout->addWidget(outerSplitter_);
  scroller_->setWidget(client);
  setCentralWidget(scroller_);

  innerSplitter_ = new PaneSplitter(Qt::Horizontal, outerSplitter_);
  bottomView_ = new CBottomView(outerSplitter_);
  // A PaneSplitter keeps the size of its last pane, so the order of adding decides which one that
  // is: here the input view, below the parameter view.
  outerSplitter_->addWidget(innerSplitter_);
  outerSplitter_->addWidget(bottomView_);
  // The input view takes the loaded texts from the snapshots, which then start empty so that the
  // loaded content counts as not yet saved.
  bottomView_->InitialUpdate(LoadedFormsOf(state_));
  state_.ClearSnapshots();

  imageView_ = new CImageView(
      state_, [this](bool busy) { SetBusy(busy); }, innerSplitter_);
  rightView_ = new CRightView(innerSplitter_);
  innerSplitter_->addWidget(imageView_);
  innerSplitter_->addWidget(rightView_);
  rightView_->InitialUpdate(LoadedParametersOf(state_.loadedSettings()));

  const QSize bottomForm = bottomView_->FormSize();
  const QSize rightForm = rightView_->FormSize();
  client->setMinimumSize(MinimumClientSize(bottomForm, rightForm));
  scroller_->setMinimumSize(client->minimumSize());
  // The upper pane must stay as high as the parameter form beside the image. Across the width the
  // image view has no minimum, so 0 is passed there.
  outerSplitter_->StartLayout(bottomForm.height(), rightForm.height());
  innerSplitter_->StartLayout(rightForm.width(), 0);

  // Connected after both InitialUpdate calls, so that filling the forms does not start
  // UpdateSymbol while a view is still missing. The single call at the end of this method makes
  // the first symbol.
  connect(bottomView_, &CBottomView::ContentChanged, this, &CMainFrame::UpdateSymbol);
  connect(bottomView_, &CBottomView::InputDropped, this, &CMainFrame::ShowInputDropped);
  connect(bottomView_, &CBottomView::TabChanged, this,
          [this](int tab) { rightView_->SetCarrierEnabled(tab != editor::kTabText); });
  connect(rightView_, &CRightView::ParametersChanged, this, &CMainFrame::UpdateSymbol);
  connect(rightView_, &CRightView::ModuleSizeEdited, this, [this](int number) { state_.UpdatePixelSizeLabel(number); });

  state_.UpdatePixelSizeLabel(state_.loadedSettings().moduleSize);
  // The actions do not exist yet, so this sets up the symbol alone; the constructor calls
  // UpdateCommandStates again once they do.
  UpdateSymbol();
}

void CMainFrame::CreateCommands() {
  for (const CommandSpec& command : Commands()) {
    auto* action = new QAction(FromUtf8(command.menuText), this);
    QList<QKeySequence> keys;
    for (std::string_view key : command.keys) {
      if (!key.empty()) keys << QKeySequence(FromUtf8(key));
    }
    action->setShortcuts(keys);
    action->setStatusTip(FromUtf8(StatusPrompt(command)));
    action->setToolTip(FromUtf8(ToolTip(command)));
    action->setData(static_cast<int>(command.id));
    // The id is captured by value, because the action outlives the loop variable.
    connect(action, &QAction::triggered, this, [this, id = command.id] { Run(id); });
    addAction(action);  // keys without a menu item work too
    actions_[command.id] = action;
  }
  // Set before toggled is connected to the bars. The bars start out shown, so the check marks
  // agree with them from the beginning.
  for (CommandId id : {kCmdToolbar, kCmdStatusBar}) {
    actions_[id]->setCheckable(true);
    actions_[id]->setChecked(true);
  }
}

void CMainFrame::CreateMenus() {
  for (const MenuSpec& spec : Menus()) {
    QMenu* menu = menuBar()->addMenu(FromUtf8(spec.title));
    for (CommandId id : spec.items) {
      if (id == kSeparator) {
        menu->addSeparator();
      } else {
        // at throws for an unknown id, so a menu may list only ids that Commands() contains.
        menu->addAction(actions_.at(id));
      }
    }
    // The frame is not told when a selection, the undo history or the clipboard changes, so the
    // states are worked out afresh just before a menu opens.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
  }
}

void CMainFrame::CreateToolbar() {
  toolbar_ = addToolBar(QString());
  toolbar_->setMovable(false);
  toolbar_->setIconSize(QSize(kButtonImageWidth, kButtonImageHeight));
  for (CommandId id : ToolbarButtons()) {
    if (id == kSeparator) {
      toolbar_->addSeparator();
      continue;
    }
    QAction* action = actions_.at(id);
    action->setIcon(QIcon(QPixmap::fromImage(ToolbarImage(id))));
    toolbar_->addAction(action);
  }
  connect(actions_.at(kCmdToolbar), &QAction::toggled, toolbar_, &QToolBar::setVisible);
}

void CMainFrame::CreateStatusBar() {
  statusBar()->addWidget(new QLabel(FromUtf8(kIdleMessage)), 1);
  // Qt does not tell the state of the lock keys; the panes are shown as their inactive selves.
  for (std::string_view indicator : kIndicatorTexts) {
    auto* pane = new QLabel(FromUtf8(indicator));
    pane->setAlignment(Qt::AlignCenter);
    pane->setEnabled(false);
    // The width of "SCRL" plus 8 pixels is a lower bound, which keeps short indicators from making
    // narrower panes.
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 8);
    statusBar()->addPermanentWidget(pane);
  }
  connect(actions_.at(kCmdStatusBar), &QAction::toggled, statusBar(), &QStatusBar::setVisible);
}

void CMainFrame::Run(CommandId id) {
  switch (id) {
    case kCmdNew: New(); break;
    case kCmdOpen:
      // Without a reader the command does nothing.
      if (services_.reader != nullptr) services_.reader->OpenImageFile();
      break;
    case kCmdSave: Save(); break;
    case kCmdSaveAs: SaveAs(); break;
    case kCmdScreenRead:
      if (services_.reader != nullptr) services_.reader->ReadScreen();
      break;
    case kCmdExit: close(); break;
    case kCmdUndo:
    case kCmdCut:
    case kCmdCopy:
    case kCmdPaste:
    case kCmdSelectAll: RunEditCommand(id); break;
    case kCmdAbout: About(); break;
    case kCmdNextPane: SwitchPane(1); break;
    case kCmdPrevPane: SwitchPane(-1); break;
    case kCmdToolbar:
    case kCmdStatusBar: break;  // toggled through their check state
  }
  // A command can change the symbol, the selection or the focus, so the states are renewed
  // whichever one ran.
  UpdateCommandStates();
}

void CMainFrame::RunEditCommand(CommandId id) {
  QWidget* focus = QApplication::focusWidget();
  // The image view is no text edit: Copy is the one edit command it answers, and the others end
  // here.
  if (focus == imageView_) {
    if (id == kCmdCopy) imageView_->CopySymbolImage();
    return;
  }
  // The qualified name is needed: inside the class a plain RunEditCommand would find this member,
  // not the free function.
  editor_qt::RunEditCommand(focus, id);
}

void CMainFrame::SwitchPane(int step) {
  const std::array<QWidget*, 3> panes = {imageView_, rightView_, bottomView_};
  QWidget* focus = QApplication::focusWidget();
  const int count = static_cast<int>(panes.size());
  int current = count - 1;  // from outside the panes, F6 starts at the first
  for (int i = 0; i < count; ++i) {
    QWidget* pane = panes[static_cast<std::size_t>(i)];
    // Focus usually sits on a control inside a pane, so the pane's descendants count as the pane.
    if (focus != nullptr && (focus == pane || pane->isAncestorOf(focus))) current = i;
  }
  // Adding count keeps the value from going negative, where % would give a negative index. From
  // the image view, 0, a step of -1 gives (0 - 1 + 3) % 3 = 2, the input view. From outside the
  // panes current is 2, so a step of 1 gives 0.
  QWidget* pane = panes[static_cast<std::size_t>((current + step + count) % count)];
  if (pane == bottomView_) {
    bottomView_->FirstEdit(bottomView_->ActiveTab())->setFocus(Qt::OtherFocusReason);
  } else if (pane == rightView_) {
    rightView_->LevelList()->setFocus(Qt::OtherFocusReason);
  } else {
    pane->setFocus(Qt::OtherFocusReason);
  }
}

void CMainFrame::UpdateCommandStates() {
  // CreatePanes gets here through UpdateSymbol before CreateCommands has filled the map, and at
  // would throw.
  if (actions_.empty()) return;
  const editor::SymbolState symbol = state_.symbolState();
  for (const CommandSpec& command : Commands()) {
    QAction* action = actions_.at(command.id);
    switch (command.rule) {
      case EnableRule::kAlways:
      case EnableRule::kStandard: action->setEnabled(true); break;
      case EnableRule::kUnlessNoData: action->setEnabled(symbol != editor::kSymbolNoData); break;
      case EnableRule::kSymbolShown: action->setEnabled(symbol == editor::kSymbolShown); break;
      // These depend on the focused widget and are settled below.
      case EnableRule::kActiveView: break;
    }
  }
  QWidget* focus = QApplication::focusWidget();
  EditCommandStates edit;
  if (focus == imageView_) {
    edit.copy = imageView_->CanCopy();
  } else if (focus != nullptr && IsEditWidget(focus) &&
             (bottomView_->isAncestorOf(focus) || focus == rightView_->ModuleSizeEdit())) {
    edit = EditStatesOf(focus);
  }
  actions_.at(kCmdUndo)->setEnabled(edit.undo);
  actions_.at(kCmdCut)->setEnabled(edit.cut);
  actions_.at(kCmdCopy)->setEnabled(edit.copy);
  actions_.at(kCmdPaste)->setEnabled(edit.paste);
}

void CMainFrame::UpdateSymbol() {
  state_.UpdateSymbol();
  UpdateCommandStates();
}

void CMainFrame::New() {
  const int tab = ActiveTab();
  // The question appears for a modified tab alone; any answer but OK leaves the tab and its file
  // as they were.
  if (state_.IsTabModified(tab) && !services_.prompt.AskOkCancel(kNewQuestion, editor::PromptIcon::kExclamation)) {
    return;
  }
  bottomView_->ClearTab(tab);
  state_.ResetTabFile(tab);
  // Brings the symbol and the command states in line with the emptied tab.
  UpdateSymbol();
}

bool CMainFrame::WriteImage(const std::string& path, const std::string& extension) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Library calls set errno on failure but do not clear it on success, so an older error would
  // otherwise turn up in the details.
  errno = 0;
  const bool written =
      editor::WriteImageFile(path, extension, state_.symbolBitmap(), state_.moduleSize(), services_.prompt);
  // Read before the cursor is restored, since Qt's own calls may change errno.
  const int error = errno;
  // Restored before the error is shown, so the message does not appear under a wait cursor.
  QApplication::restoreOverrideCursor();
  // "/home/a/x.png" gives "/home/a", and "/x.png" gives "/". A failed write keeps the former
  // folder.
  if (written) lastSaveFolder_ = ChosenFile{path}.Folder();
  if (!written) {
    // The design's message, and for whoever opens the details the file and what the system said.
    std::string detail = QFile::decodeName(QByteArray::fromStdString(path)).toStdString();
    // With errno still 0 there is no system reason to give, and the details hold the file name
    // alone.
    if (error != 0) detail += "\n" + QString::fromLocal8Bit(std::strerror(error)).toStdString();
    services_.prompt.ShowWithDetail(kSaveError, detail, editor::PromptIcon::kExclamation);
  }
  return written;
}

void CMainFrame::Save() {
  if (state_.symbolState() != editor::kSymbolShown) return;
  const int tab = ActiveTab();
  const editor::TabFile& file = state_.tabFile(tab);
  // A tab without a file has nowhere to save to yet, so the user is asked for a place.
  if (file.path.empty()) {
    SaveAs();
    return;
  }
  // The snapshot marks the content as saved, so it is taken after a successful write only; a
  // failed one leaves the tab as modified as it was.
  if (WriteImage(file.path, file.extension)) state_.TakeSnapshot(tab);
}

void CMainFrame::SaveAs() {
  if (state_.symbolState() != editor::kSymbolShown) return;
  const int tab = ActiveTab();
  const editor::TabFile& file = state_.tabFile(tab);
  // The dialog runs its own event loop; the flag keeps drops from changing the forms meanwhile.
  SetBusy(true);
  const std::optional<ChosenFile> chosen = services_.saveChooser.ChooseSaveFile(SaveAsFolder(file), FromUtf8(file.name),
                                                                                SaveTypeOfExtension(file.extension));
  SetBusy(false);
  if (!chosen || chosen->path.empty()) return;
  // Unlike the design's silent Save As, a failed write is reported as Save reports it.
  if (!WriteImage(chosen->path, chosen->Extension())) return;
  // Reached after a successful write only, so a cancelled or failed Save As leaves the tab with
  // its former file and title.
  state_.RecordTabFile(tab, chosen->path);
  state_.TakeSnapshot(tab);
  state_.UpdateTitle(tab);
}

std::string CMainFrame::SaveAsFolder(const editor::TabFile& file) const {
  // With the tab file's own folder, or else the last save's, Enter in the dialog writes where the
  // user saved before, not into whatever folder the program was started from.
  const std::string folder = ChosenFile{file.path}.Folder();
  // A tab saved as "/pics/a.bmp" starts in "/pics". When there is neither a tab folder nor an
  // earlier save, the result is empty and the dialog picks its own folder.
  return folder.empty() ? lastSaveFolder_ : folder;
}

void CMainFrame::ShowInputDropped(const QString& message) {
  QApplication::beep();
  statusBar()->showMessage(message, kInputDroppedShownMs);
}

void CMainFrame::About() {
  SetBusy(true);
  CAboutBox box(services_.opener, this);
  box.exec();
  SetBusy(false);
}

void CMainFrame::ShowSettingsTrouble() {
  // Both texts are fetched before the first message opens, because the list is built in full
  // before the loop starts. An empty text means nothing to tell.
  for (const std::string& trouble : {state_.TakeSettingsFileTrouble(), state_.TakeSecretsTrouble()}) {
    if (!trouble.empty()) services_.prompt.Show(trouble, editor::PromptIcon::kExclamation);
  }
}

void CMainFrame::FitMinimumToScreen() {
  const QScreen* shown = screen();
  if (shown == nullptr || scroller_ == nullptr) return;
  // Everything around the panes: the window frame, menu, toolbar and status bar.
  const QSize outside = frameGeometry().size() - scroller_->size();
  // What is left for the panes on the usable screen; it can be zero or negative on a very small
  // one.
  const QSize room = shown->availableGeometry().size() - outside;
  QSize forms = scroller_->widget()->minimumSize();
  // Scrolling one way takes a scroll bar's room the other way.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
  // Example with a bar of 16: forms of 990 by 700 in a room of 1000 by 600 are too high, so the
  // width becomes 1006. That is now too wide, so the height becomes 716, and the minimum ends at
  // the room, 1000 by 600. The second test must therefore see the widened value.
  if (forms.height() > room.height()) forms.rwidth() += bar;
  if (forms.width() > room.width()) forms.rheight() += bar;
  // The lower bound of one pixel keeps a negative room from becoming a negative minimum size.
  scroller_->setMinimumSize(forms.boundedTo(room.expandedTo(QSize(1, 1))));
  layout()->activate();  // the window's own minimum follows at once
  // resize takes a size without the window frame, so the frame's own thickness is subtracted from
  // the screen first.
  resize(size().boundedTo(shown->availableGeometry().size() - (frameGeometry().size() - size())));
}

void CMainFrame::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FitMinimumToScreen();
  // The window handle does not exist until the native window does, so the connection waits for the
  // first show. The kept connection stops later shows from adding another.
  if (windowHandle() != nullptr && !screenTracking_) {
    screenTracking_ = connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitMinimumToScreen(); });
  }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  state_.SaveSettings(services_.settingsFiles);
  // Follows the save so that trouble met while saving is still told before the window goes.
  ShowSettingsTrouble();
  setAcceptDrops(false);
  // Accepted whatever the save came to: a settings file that cannot be written does not hold the
  // window open.
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!IsBusy() && services_.reader != nullptr && services_.reader->CanReadDroppedData(*event->mimeData())) {
    event->setDropAction(Qt::CopyAction);  // never a move: the source keeps its file
    event->accept();
  } else {
    event->ignore();
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  // Tested again, because the frame may have become busy since the drag entered.
  if (IsBusy() || services_.reader == nullptr || !services_.reader->CanReadDroppedData(*event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // Decoding may ask questions; it runs once the drop has returned to its source.
  QTimer::singleShot(0, this, [this, data = CopyOf(*event->mimeData())] {
    if (services_.reader != nullptr) services_.reader->ReadDroppedData(*data);
  });
}

int CMainFrame::LevelIndex() const { return rightView_->LevelIndex(); }
int CMainFrame::VersionIndex() const { return rightView_->VersionIndex(); }
bool CMainFrame::AutoExtentChecked() const { return rightView_->AutoExtentChecked(); }
int CMainFrame::CarrierIndex() const { return rightView_->CarrierIndex(); }
int CMainFrame::ModuleSizeNumber() const { return rightView_->ModuleSizeNumber(); }
int CMainFrame::ActiveTab() const { return bottomView_->ActiveTab(); }

// Form values leave as Shift_JIS bytes, while the label and title texts below come in as UTF-8.
std::string CMainFrame::FieldText(editor::FormField field) const { return ToShiftJis(bottomView_->FieldText(field)); }

std::string CMainFrame::PasswordText() const { return ToShiftJis(bottomView_->PasswordText()); }
bool CMainFrame::EncryptChecked() const { return bottomView_->EncryptChecked(); }
void CMainFrame::SetEncryptEnabled(bool enabled) { bottomView_->SetEncryptEnabled(enabled); }
void CMainFrame::SetVersionLabel(std::string_view text) { rightView_->SetVersionLabel(FromUtf8(text)); }
void CMainFrame::SetPixelSizeLabel(std::string_view text) { rightView_->SetPixelSizeLabel(FromUtf8(text)); }
void CMainFrame::SetWindowTitle(std::string_view text) { setWindowTitle(FromUtf8(text)); }
void CMainFrame::InvalidateImageView() {
  // The state knows the frame from the start of the constructor, before CreatePanes has made the
  // view.
  if (imageView_ != nullptr) imageView_->update();
}

}  // namespace editor_qt
