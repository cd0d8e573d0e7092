#pragma once
// The editor's main window: the image view and the parameter view side by side above the input
// view, the menus, toolbar and status bar, and the routing of every command. It shows the editor
// state to the core through EditorForms.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>

#include <map>

#include "editor/editor_forms.h"
#include "editor/editor_state.h"
#include "editor/prompt.h"
#include "editor/qt/bottom_view.h"
#include "editor/qt/command_table.h"
#include "editor/qt/file_dialog_ex.h"
#include "editor/qt/frame_layout.h"
#include "editor/qt/image_view.h"
#include "editor/qt/right_view.h"
#include "editor/qt/symbol_reader.h"
#include "editor/qt/url_opener.h"
#include "editor/settings_store.h"

namespace editor_qt {

// What the frame works through; the program passes the real ones, tests their doubles.
struct FrameServices {
  editor::SettingsFiles settingsFiles;
  editor::Prompt& prompt;
  UrlOpener& opener;
  SaveFileChooser& saveChooser;
  SymbolReader* reader = nullptr;  // the decode sources; none yet leaves Open and drops idle
};

class CMainFrame : public QMainWindow, public editor::EditorForms {
  Q_OBJECT

 public:
  explicit CMainFrame(FrameServices services, QWidget* parent = nullptr);
  ~CMainFrame() override;

  editor::EditorState& state() { return state_; }
  CBottomView* InputView() const { return bottomView_; }
  CRightView* ParameterView() const { return rightView_; }
  CImageView* ImageView() const { return imageView_; }
  QAction* Action(CommandId id) const { return actions_.at(id); }

  bool IsBusy() const { return busy_ > 0; }
  void SetBusy(bool busy) { busy_ += busy ? 1 : -1; }
  // The decode sources are made for a frame, so they join it once it exists.
  void SetSymbolReader(SymbolReader* reader) { services_.reader = reader; }

  // Commands.
  void New();
  void Save();
  void SaveAs();
  void About();
  void UpdateSymbol();
  void UpdateCommandStates();

  // EditorForms.
  int LevelIndex() const override;
  int VersionIndex() const override;
  bool AutoExtentChecked() const override;
  int CarrierIndex() const override;
  int ModuleSizeNumber() const override;
  int ActiveTab() const override;
  std::string FieldText(editor::FormField field) const override;
  std::string PasswordText() const override;
  bool EncryptChecked() const override;
  void SetEncryptEnabled(bool enabled) override;
  void SetVersionLabel(std::string_view text) override;
  void SetPixelSizeLabel(std::string_view text) override;
  void SetWindowTitle(std::string_view text) override;
  void InvalidateImageView() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The messages about a damaged settings file and about stored secrets, those not yet shown.
  void ShowSettingsTrouble();
  void CreatePanes();
  void CreateCommands();
  void CreateMenus();
  void CreateToolbar();
  void CreateStatusBar();
  void Run(CommandId id);
  void RunEditCommand(CommandId id);
  void SwitchPane(int step);
  // The smallest window holds both forms where the screen has room for them, else the screen's
  // room, with the panes scrolling.
  void FitMinimumToScreen();
  // The sign that an edit left out some of what the user typed or pasted.
  void ShowInputDropped(const QString& message);
  bool WriteImage(const std::string& path, const std::string& extension);
  std::string SaveAsFolder(const editor::TabFile& file) const;

  FrameServices services_;
  editor::EditorState state_;
  CBottomView* bottomView_ = nullptr;
  CRightView* rightView_ = nullptr;
  CImageView* imageView_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  PaneSplitter* outerSplitter_ = nullptr;
  PaneSplitter* innerSplitter_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  std::map<CommandId, QAction*> actions_;
  int busy_ = 0;
  std::string lastSaveFolder_;  // of the last image written, for the next Save As
  QMetaObject::Connection focusTracking_;
  QMetaObject::Connection screenTracking_;
};

}  // namespace editor_qt
