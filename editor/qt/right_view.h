#pragma once
// The parameter view: error-correction level, version with auto extent, module size with the
// pixel size of the image, and the carrier, on a fixed-size form of 68 x 181 dialog units.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "editor/qt/dialog_units.h"
#include "editor/qt/up_down_control.h"

namespace editor_qt {

struct LoadedParameters {
  int level = 1;
  int version = 0;
  bool auto_extent = true;
  int module_size = 4;
  int carrier = 0;
  int menu_no = 0;
};

class CRightView : public QWidget {
  Q_OBJECT

 public:
  explicit CRightView(QWidget* parent = nullptr);

  void InitialUpdate(const LoadedParameters& loaded);  // once
  bool initialised() const { return initialised_; }

  QSize FormSize() const { return form_size_; }

  int LevelIndex() const { return level_->currentIndex(); }
  int VersionIndex() const { return version_->currentIndex(); }
  bool AutoExtentChecked() const { return auto_extent_->isChecked(); }
  int CarrierIndex() const { return carrier_->currentIndex(); }
  int ModuleSizeNumber() const;  // as shown; 0 when the edit holds no number

  void SetVersionLabel(const QString& text) { version_label_->setText(text); }
  void SetPixelSizeLabel(const QString& text) { pixel_size_label_->setText(text); }
  void SetCarrierEnabled(bool enabled) { carrier_->setEnabled(enabled); }

  QComboBox* LevelList() const { return level_; }
  QComboBox* VersionList() const { return version_; }
  QCheckBox* AutoExtentBox() const { return auto_extent_; }
  QLineEdit* ModuleSizeEdit() const { return module_size_; }
  UpDownControl* ModuleSizeUpDown() const { return up_down_; }
  QComboBox* CarrierList() const { return carrier_; }
  QLabel* VersionLabel() const { return version_label_; }
  QLabel* PixelSizeLabel() const { return pixel_size_label_; }

 signals:
  void ParametersChanged();          // level, version, carrier, auto extent
  void ModuleSizeEdited(int number); // the module-size edit's number at each keystroke

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const DialogUnits& units);
  void OnVersionChanged(int index);
  void ClampModuleSize();
  void NotifyChanged();

  QComboBox* level_ = nullptr;
  QComboBox* version_ = nullptr;
  QLabel* version_label_ = nullptr;
  QCheckBox* auto_extent_ = nullptr;
  QLineEdit* module_size_ = nullptr;
  UpDownControl* up_down_ = nullptr;
  QLabel* pixel_size_label_ = nullptr;
  QComboBox* carrier_ = nullptr;
  QSize form_size_;
  bool initialised_ = false;
};

// Auto extent can only take a larger version when a fixed one below 40 is chosen.
constexpr bool AutoExtentApplies(int version_index) {
  return version_index >= 1 && version_index <= 39;
}

}  // namespace editor_qt
