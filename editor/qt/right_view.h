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
  bool autoExtent = true;
  int moduleSize = 4;
  int carrier = 0;
  int menuNo = 0;
};

class CRightView : public QWidget {
  Q_OBJECT

 public:
  explicit CRightView(QWidget* parent = nullptr);

  void InitialUpdate(const LoadedParameters& loaded);  // once
  bool initialised() const { return initialised_; }

  QSize FormSize() const { return formSize_; }

  int LevelIndex() const { return level_->currentIndex(); }
  int VersionIndex() const { return version_->currentIndex(); }
  bool AutoExtentChecked() const { return autoExtent_->isChecked(); }
  int CarrierIndex() const { return carrier_->currentIndex(); }
  int ModuleSizeNumber() const;  // as shown; 0 when the edit holds no number

  void SetVersionLabel(const QString& text) { versionLabel_->setText(text); }
  void SetPixelSizeLabel(const QString& text) { pixelSizeLabel_->setText(text); }
  void SetCarrierEnabled(bool enabled) { carrier_->setEnabled(enabled); }

  QComboBox* LevelList() const { return level_; }
  QComboBox* VersionList() const { return version_; }
  QCheckBox* AutoExtentBox() const { return autoExtent_; }
  QLineEdit* ModuleSizeEdit() const { return moduleSize_; }
  UpDownControl* ModuleSizeUpDown() const { return upDown_; }
  QComboBox* CarrierList() const { return carrier_; }
  QLabel* VersionLabel() const { return versionLabel_; }
  QLabel* PixelSizeLabel() const { return pixelSizeLabel_; }

 signals:
  void ParametersChanged();           // level, version, carrier, auto extent
  void ModuleSizeEdited(int number);  // the module-size edit's number at each keystroke

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const DialogUnits& units);
  void FitLists();
  void OnVersionChanged(int index);
  void ClampModuleSize();
  void NotifyChanged();

  QComboBox* level_ = nullptr;
  QComboBox* version_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QCheckBox* autoExtent_ = nullptr;
  QLineEdit* moduleSize_ = nullptr;
  UpDownControl* upDown_ = nullptr;
  QLabel* pixelSizeLabel_ = nullptr;
  QComboBox* carrier_ = nullptr;
  QSize formSize_;
  bool initialised_ = false;
};

// Auto extent can only take a larger version when a fixed one below 40 is chosen.
constexpr bool AutoExtentApplies(int versionIndex) { return versionIndex >= 1 && versionIndex <= 39; }

}  // namespace editor_qt
