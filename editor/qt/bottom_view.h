#pragma once
// The input view: four tab pages (name card, mail, bookmark, text) on one fixed-size form of
// 227 x 136 dialog units. It owns the edits; the frame reads and fills them.

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include <array>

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

 private:
  void BuildPages(const DialogUnits& units);
  void OnNameChanged();
  void OnTabChanged(int tab);
  void NotifyChanged();

  QTabWidget* tabs_ = nullptr;
  std::array<QWidget*, editor::kFieldCount> fieldEdits_{};
  FilteredEdit* password_ = nullptr;
  QCheckBox* encrypt_ = nullptr;
  QSize formSize_;
  bool initialised_ = false;
  bool batch_ = false;  // suppresses notifications while several fields change at once
};

}  // namespace editor_qt
