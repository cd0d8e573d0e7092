#pragma once
// The input view: four tab pages (name card, mail, bookmark, text) on one form of 227 x 136
// dialog units, widened where the style's tabs need more. The tab control and the edits grow
// with the view. It owns the edits; the frame reads and fills them.

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <array>
#include <vector>

#include "editor/qt/dialog_units.h"
#include "editor/qt/filtered_edit.h"
#include "editor/tab_fields.h"

namespace editor_qt {

// What the first update puts into the controls (texts already in UTF-16).
struct LoadedForms {
  int menuNo = 0;
  std::array<QString, editor::kFieldCount> fields;
  QString password;
  bool encrypt = false;
};

class CBottomView : public QWidget {
  Q_OBJECT

 public:
  explicit CBottomView(QWidget* parent = nullptr);

  // Runs once; a repeated call does nothing.
  void InitialUpdate(const LoadedForms& loaded);
  bool initialised() const { return initialised_; }

  QSize FormSize() const { return formSize_; }

  int ActiveTab() const { return tabs_->currentIndex(); }
  void SetActiveTab(int tab) { tabs_->setCurrentIndex(tab); }

  QString FieldText(editor::FormField field) const;
  void SetFieldText(editor::FormField field, const QString& text);
  QString PasswordText() const { return password_->text(); }
  void SetPasswordText(const QString& text) { password_->setText(text); }
  bool EncryptChecked() const { return encrypt_->isChecked(); }
  void SetEncryptChecked(bool checked) { encrypt_->setChecked(checked); }
  void SetEncryptEnabled(bool enabled) { encrypt_->setEnabled(enabled); }
  bool EncryptEnabled() const { return encrypt_->isEnabled(); }

  // Clears the tab's fields as New does: the bookmark URL goes back to "http://", the text tab
  // keeps its password and check box. No change notification: the caller re-encodes.
  void ClearTab(int tab);

  // The first edit of a page, which gets the focus when the page is shown.
  QWidget* FirstEdit(int tab) const;
  QWidget* EditOf(editor::FormField field) const { return fieldEdits_[field]; }
  FilteredEdit* PasswordEdit() const { return password_; }
  QCheckBox* EncryptBox() const { return encrypt_; }
  QTabWidget* Tabs() const { return tabs_; }

 signals:
  // A form text, the encrypt box or the tab changed (initialised views only).
  void ContentChanged();
  void TabChanged(int tab);
  // An edit left out something the user typed or pasted; `message` says why.
  void InputDropped(const QString& message);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A control that grows with the view beyond the form size: wider, and taller where it says so.
  struct Growing {
    QWidget* widget;
    QRect form;  // its place at the form size
    bool downwards;
  };

  void BuildPages(const DialogUnits& units);
  void FitTabBar();
  void Grow(QSize size);
  void OnNameChanged();
  void OnTabChanged(int tab);
  void NotifyChanged();

  QTabWidget* tabs_ = nullptr;
  std::array<QWidget*, editor::kFieldCount> fieldEdits_{};
  FilteredEdit* password_ = nullptr;
  QCheckBox* encrypt_ = nullptr;
  QSize formSize_;
  std::vector<Growing> growing_;
  bool initialised_ = false;
  bool batch_ = false;  // suppresses notifications while several fields change at once
};

}  // namespace editor_qt
