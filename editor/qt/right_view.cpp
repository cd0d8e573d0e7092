/*
 * Lays the form out from dialog units, widens it where the lists need more room, and turns the
 * user's changes into two signals, one for the module size and one for the other parameters.
 * InitialUpdate must run once to put in the loaded values; until it has finished, initialised_
 * holds back both signals. The module size is reported as it is typed and brought into range only
 * when the edit loses the focus.
 */
#include "editor/qt/right_view.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <algorithm>

#include "editor/symbol_bitmap.h"

namespace editor_qt {
namespace {

constexpr int kFormWidthUnits = 68;
constexpr int kFormHeightUnits = 181;

// Group boxes and controls, in dialog units on the form.
constexpr UnitRect kLevelGroup = {4, 4, 60, 30};
constexpr UnitRect kLevelList = {9, 15, 50, 12};
constexpr UnitRect kVersionGroup = {4, 38, 60, 46};
constexpr UnitRect kVersionList = {9, 49, 34, 12};
constexpr UnitRect kVersionLabel = {45, 51, 17, 8};
constexpr UnitRect kAutoExtentBox = {9, 66, 52, 10};
constexpr UnitRect kModuleGroup = {4, 88, 60, 54};
constexpr UnitRect kModuleEdit = {9, 99, 20, 12};
constexpr UnitRect kModuleUpDown = {29, 99, 9, 12};
constexpr UnitRect kPixelCaption = {9, 116, 52, 8};
constexpr UnitRect kPixelLabel = {9, 127, 52, 8};
constexpr UnitRect kCarrierGroup = {4, 146, 60, 30};
constexpr UnitRect kCarrierList = {9, 157, 50, 12};

constexpr const char* kLevelItems[] = {" L  (7%)", " M (15%)", " Q (25%)", " H (30%)"};
constexpr const char* kCarrierItems[] = {" DoCoMo", " Vodafone", " (Multiple)"};
constexpr int kModuleSizeDigits = 2;

QComboBox* MakeDropList(QWidget* parent, const QStringList& items) {
  auto* list = new QComboBox(parent);
  list->addItems(items);
  return list;
}

// The automatic entry takes index 0, so list indexes 1 to 40 are the version numbers themselves;
// AutoExtentApplies depends on this.
QStringList VersionItems() {
  QStringList items{QStringLiteral(" 自動")};
  for (int version = 1; version <= 40; ++version) {
    items << QStringLiteral("%1").arg(version, 4);  // right-aligned in four characters
  }
  return items;
}

QStringList FromUtf8List(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

}  // namespace

// The order matters: the units are measured from the font set first, FitLists compares lists that
// Build has already placed and adds to formSize_, and the minimum size is taken from the final
// width.
CRightView::CRightView(QWidget* parent) : QWidget(parent) {
  setFont(DialogFont());
  const DialogUnits units(font());
  formSize_ = units.Size(kFormWidthUnits, kFormHeightUnits);
  Build(units);
  FitLists();
  setMinimumSize(formSize_);
}

void CRightView::FitLists() {
  // A style whose lists need more room than the template gave ("Vodafone" cut short) widens the
  // form, its group boxes and those lists alike.
  int overflow = 0;
  // The largest shortfall serves for all three lists, so that they stay aligned: shortfalls of 3,
  // -5 and 8 pixels widen each of them by 8.
  for (const QComboBox* list : {level_, version_, carrier_}) {
    overflow = std::max(overflow, list->sizeHint().width() - list->width());
  }
  if (overflow <= 0) return;
  formSize_.rwidth() += overflow;
  for (QGroupBox* box : findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
    box->resize(box->width() + overflow, box->height());
  for (QComboBox* list : {level_, version_, carrier_}) list->resize(list->width() + overflow, list->height());
  versionLabel_->move(versionLabel_->x() + overflow, versionLabel_->y());  // "(%d)" stays beside its list
}

void CRightView::Build(const DialogUnits& units) {
  auto group = [&](const char* title, UnitRect rect) {
    auto* box = new QGroupBox(QString::fromUtf8(title), this);
    box->setGeometry(units.Rect(rect));
    return box;
  };
  // Controls belong to their group, so that the title's mnemonic focuses the first of them;
  // their places are on the form, as in the template.
  auto place = [&](QWidget* widget, UnitRect rect) {
    auto* box = static_cast<QWidget*>(widget->parent());
    // Geometry is relative to the parent, so the position of the group box is taken off. In dialog
    // units, the level list at 9, 15 on the form sits at 5, 11 inside its group at 4, 4.
    widget->setGeometry(units.Rect(rect).translated(-box->pos()));
  };

  QGroupBox* levelGroup = group("誤り訂正ﾚﾍﾞﾙ(&L)", kLevelGroup);
  QGroupBox* versionGroup = group("型番(&V)", kVersionGroup);
  QGroupBox* moduleGroup = group("ﾓｼﾞｭｰﾙｻｲｽﾞ(&M)", kModuleGroup);
  QGroupBox* carrierGroup = group("ｷｬﾘｱ(&C)", kCarrierGroup);

  level_ = MakeDropList(levelGroup, FromUtf8List({kLevelItems[0], kLevelItems[1], kLevelItems[2], kLevelItems[3]}));
  place(level_, kLevelList);
  version_ = MakeDropList(versionGroup, VersionItems());
  place(version_, kVersionList);
  versionLabel_ = new QLabel(versionGroup);
  place(versionLabel_, kVersionLabel);
  autoExtent_ = new QCheckBox(QStringLiteral("自動拡張"), versionGroup);
  place(autoExtent_, kAutoExtentBox);

  moduleSize_ = new QLineEdit(moduleGroup);
  moduleSize_->setMaxLength(kModuleSizeDigits);
  moduleSize_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The pattern also accepts empty text, so the edit can be cleared before a new number is typed.
  moduleSize_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), moduleSize_));
  moduleSize_->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
  place(moduleSize_, kModuleEdit);
  upDown_ = new UpDownControl(moduleSize_, editor::kMinModuleSize, editor::kMaxModuleSize, moduleGroup);
  place(upDown_, kModuleUpDown);
  auto* pixelCaption = new QLabel(QStringLiteral("画像ﾋﾟｸｾﾙｻｲｽﾞ"), moduleGroup);
  place(pixelCaption, kPixelCaption);
  pixelSizeLabel_ = new QLabel(moduleGroup);
  place(pixelSizeLabel_, kPixelLabel);

  carrier_ = MakeDropList(carrierGroup, FromUtf8List({kCarrierItems[0], kCarrierItems[1], kCarrierItems[2]}));
  place(carrier_, kCarrierList);

  connect(level_, &QComboBox::currentIndexChanged, this, &CRightView::NotifyChanged);
  connect(carrier_, &QComboBox::currentIndexChanged, this, &CRightView::NotifyChanged);
  // clicked, unlike toggled, is not emitted by setChecked, so InitialUpdate needs no signal
  // blocker for this box.
  connect(autoExtent_, &QCheckBox::clicked, this, &CRightView::NotifyChanged);
  connect(version_, &QComboBox::currentIndexChanged, this, &CRightView::OnVersionChanged);
  // textChanged also follows setText, so a clamp that alters the number is reported like a
  // keystroke.
  connect(moduleSize_, &QLineEdit::textChanged, this, [this] {
    if (initialised_) emit ModuleSizeEdited(ModuleSizeNumber());
  });
  moduleSize_->installEventFilter(this);
}

// A second call does nothing, so it cannot overwrite what the user has chosen since.
void CRightView::InitialUpdate(const LoadedParameters& loaded) {
  if (initialised_) return;
  const QSignalBlocker blockLevel(level_);
  const QSignalBlocker blockVersion(version_);
  const QSignalBlocker blockCarrier(carrier_);
  level_->setCurrentIndex(loaded.level);
  version_->setCurrentIndex(loaded.version);
  carrier_->setCurrentIndex(loaded.carrier);
  autoExtent_->setChecked(loaded.autoExtent);
  // With the version list's signals blocked, OnVersionChanged does not run, so the box has to be
  // matched to the version here.
  autoExtent_->setEnabled(AutoExtentApplies(loaded.version));
  // The edit is not blocked: its textChanged arrives while initialised_ is still false and goes no
  // further. That is why the flag is set last.
  moduleSize_->setText(QString::number(loaded.moduleSize));
  carrier_->setEnabled(loaded.menuNo != 3);
  initialised_ = true;
}

// Empty text fails to convert and gives 0, which lets ClampModuleSize put a number back into an
// emptied edit.
int CRightView::ModuleSizeNumber() const {
  bool ok = false;
  const int number = moduleSize_->text().toInt(&ok);
  return ok ? number : 0;
}

bool CRightView::eventFilter(QObject* watched, QEvent* event) {
  // The module-size edit is number-only; the input method stays closed there by its hints.
  if (watched == moduleSize_ && event->type() == QEvent::FocusOut) ClampModuleSize();
  // The filter sees the event before the edit does; passing it on leaves the edit its own handling
  // of the lost focus.
  return QWidget::eventFilter(watched, event);
}

// The box is brought up to date before the signal goes out, so receivers find it already matching
// the new version. Indexes 0 and 40 disable it but leave its tick as it was.
void CRightView::OnVersionChanged(int index) {
  autoExtent_->setEnabled(AutoExtentApplies(index));
  NotifyChanged();
}

// Clamping at each keystroke would get in the way of typing, so it waits for the focus to leave.
// Until then ModuleSizeNumber and ModuleSizeEdited can give a number that is not yet clamped, 0
// for an emptied edit among them.
void CRightView::ClampModuleSize() {
  const int clamped = std::clamp(ModuleSizeNumber(), editor::kMinModuleSize, editor::kMaxModuleSize);
  moduleSize_->setText(QString::number(clamped));
}

void CRightView::NotifyChanged() {
  if (initialised_) emit ParametersChanged();
}

}  // namespace editor_qt
