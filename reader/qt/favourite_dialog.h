#pragma once
// Dialog 307: the favourite's name and URL, editable, with OK and Cancel.

#include <QDialog>
#include <QLineEdit>

#include <string>

#include "reader/core/resource_module.h"
#include "reader/qt/soft_key_bar.h"

namespace reader_qt {

class FavouriteDialog : public QDialog {
  Q_OBJECT

 public:
  FavouriteDialog(const reader::ResourceModule& resources, std::u16string_view name, std::u16string_view url,
                  QWidget* parent = nullptr);

  // The edited texts; the URL gets back the line break it came with.
  std::u16string name() const;
  std::u16string url() const;

  QLineEdit* nameEdit() const { return nameEdit_; }
  QLineEdit* urlEdit() const { return urlEdit_; }
  SoftKeyBar* softKeys() const { return softKeys_; }

 private:
  QLineEdit* nameEdit_;
  QLineEdit* urlEdit_;
  SoftKeyBar* softKeys_;
  std::u16string urlLineEnd_;
};

}  // namespace reader_qt
