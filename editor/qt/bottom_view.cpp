/*
 * Builds the tabbed input form from the kEdits table and reports edits through ContentChanged. The
 * constructor creates the pages and widens the form if the tab bar needs it; InitialUpdate then
 * fills the fields and sets initialised_, before which no change is announced. Fields are reached
 * by their FormField index in fieldEdits_, whichever edit class stands behind them. growing_ keeps
 * the design place of each stretching widget, and every resize is computed from there.
 */
#include "editor/qt/bottom_view.h"

#include <QLabel>
#include <QTabBar>

#include <QSignalBlocker>
#include <algorithm>

#include "editor/qt/compute_reading.h"
#include "editor/qt/reading_field_input.h"
#include "editor/qt/shift_jis_qstring.h"

namespace editor_qt {
namespace {

using editor::FormField;

constexpr int kFormWidthUnits = 227;
constexpr int kFormHeightUnits = 136;

constexpr UnitRect kTabControl = {4, 4, 219, 128};

// The maximum length a QLineEdit has by default, for the fields without a tighter limit of their
// own.
constexpr int kSystemDefaultLimit = 32767;

// Room beside the tabs for the tab widget's frame.
constexpr int kTabBarSlack = 8;

enum class EditKind { kSingleLine, kMultiLine };

// One row describes one edit, with its places in dialog units relative to the tab's page. Every
// FormField needs a row, because FieldText and SetFieldText use the widget stored for it without a
// check.
struct EditSpec {
  int tab;
  int id;
  FormField field;
  const char* label;
  UnitRect labelRect;
  UnitRect editRect;
  EditKind kind;
  FilterClass filter;
  int maxLength;
  InputMode mode;
  LatinKind latin;
};

using enum FilterClass;
using enum InputMode;
constexpr EditKind kLine = EditKind::kSingleLine;
constexpr EditKind kMulti = EditKind::kMultiLine;

// clang-format off
constexpr EditSpec kEdits[] = {
    // tab, id, field, label, label and edit places, kind, filter class, length limit, input method,
    // Latin kind
    {0, 1107, editor::kFieldName,    "名前(&N)",         {6, 8, 50, 8},   {58, 6, 150, 12},  kLine,  kEverything,  kSystemDefaultLimit, kHiraganaClauses,     LatinKind::kGeneral},
    {0, 1108, editor::kFieldSound,   "フリガナ(&S)",     {6, 22, 50, 8},  {58, 20, 150, 12}, kLine,  kSingleByte,  kSystemDefaultLimit, kHalfKatakanaClauses, LatinKind::kGeneral},
    {0, 1109, editor::kFieldTel1,    "電話番号1(&T)",    {6, 36, 50, 8},  {58, 34, 150, 12}, kLine,  kDialable,    24,                  kClosed,              LatinKind::kDialable},
    {0, 1110, editor::kFieldTel2,    "電話番号2(&U)",    {6, 50, 50, 8},  {58, 48, 150, 12}, kLine,  kDialable,    24,                  kClosed,              LatinKind::kDialable},
    {0, 1111, editor::kFieldAddr1,   "ﾒｰﾙｱﾄﾞﾚｽ1(&A)",    {6, 64, 50, 8},  {58, 62, 150, 12}, kLine,  kAsciiNoSpace, 256,                 kClosed,              LatinKind::kMailAddress},
    {0, 1112, editor::kFieldAddr2,   "ﾒｰﾙｱﾄﾞﾚｽ2(&B)",    {6, 78, 50, 8},  {58, 76, 150, 12}, kLine,  kAsciiNoSpace, 256,                 kClosed,              LatinKind::kMailAddress},
    {0, 1113, editor::kFieldMemo,    "メモ(&M)",         {6, 92, 50, 8},  {58, 90, 150, 12}, kLine,  kEverything,  256,                 kHiraganaPrediction,  LatinKind::kGeneral},
    {1, 1203, editor::kFieldMailTo,  "宛先(&T)",         {6, 8, 50, 8},   {58, 6, 150, 12},  kLine,  kAsciiNoSpace, 256,                 kClosed,              LatinKind::kMailAddress},
    {1, 1204, editor::kFieldSubject, "表題(&S)",         {6, 22, 50, 8},  {58, 20, 150, 12}, kLine,  kEverything,  kSystemDefaultLimit, kHiraganaPrediction,  LatinKind::kGeneral},
    {1, 1205, editor::kFieldBody,    "本文(&B)",         {6, 36, 50, 8},  {58, 34, 150, 68}, kMulti, kEverything,  0,                   kHiraganaPrediction,  LatinKind::kGeneral},
    {2, 1302, editor::kFieldTitle,   "サイト名(&T)",     {6, 8, 50, 8},   {58, 6, 150, 12},  kLine,  kEverything,  kSystemDefaultLimit, kHiraganaPrediction,  LatinKind::kGeneral},
    {2, 1303, editor::kFieldUrl,     "URL(&U)",          {6, 22, 50, 8},  {58, 20, 150, 12}, kLine,  kAsciiNoSpace, 256,                 kClosed,              LatinKind::kUrl},
    {3, 1400, editor::kFieldTextData, nullptr,           {0, 0, 0, 0},    {6, 6, 202, 72},   kMulti, kEverything,  0,                   kHiraganaPrediction,  LatinKind::kGeneral},
};
// clang-format on

constexpr const char* kTabTexts[editor::kTabCount] = {" 電話帳登録 ", " メール作成 ", "ブックマーク登録", " テキスト "};

constexpr int kPasswordId = 1402;
constexpr int kPasswordLimit = 32;
constexpr UnitRect kPasswordLabel = {6, 86, 72, 8};
constexpr UnitRect kPasswordEdit = {80, 84, 96, 12};
constexpr UnitRect kEncryptBox = {80, 100, 96, 10};

// Indexed by tab, so the entries must keep the order of kTabTexts and the tab numbers in kEdits.
constexpr FormField kFirstEditOfTab[editor::kTabCount] = {editor::kFieldName, editor::kFieldMailTo, editor::kFieldTitle,
                                                          editor::kFieldTextData};

QString UrlPlaceholder() {
  return QString::fromUtf8(editor::kUrlPlaceholder.data(), static_cast<qsizetype>(editor::kUrlPlaceholder.size()));
}

// Has to agree with the kMulti rows of kEdits: FieldText and SetFieldText choose their static_cast
// by it, and a mismatch would cast an edit to the wrong class.
bool IsMultiLine(FormField field) { return field == editor::kFieldBody || field == editor::kFieldTextData; }

// A multi-line edit takes neither the filter class nor the length limit of its row, so changing
// those columns has no effect on a kMulti entry.
QWidget* MakeEdit(const EditSpec& spec, QWidget* page) {
  if (spec.kind == kMulti) {
    auto* edit = new FilteredTextEdit(spec.id, page);
    edit->setInputMethodHints(InputMethodHintsFor(spec.mode, spec.latin));
    return edit;
  }
  auto* edit = new FilteredEdit(spec.id, spec.filter, page);
  edit->SetTypingLimit(spec.maxLength);
  edit->setInputMethodHints(InputMethodHintsFor(spec.mode, spec.latin));
  return edit;
}

}  // namespace

CBottomView::CBottomView(QWidget* parent) : QWidget(parent) {
  setFont(DialogFont());
  const DialogUnits units(font());
  formSize_ = units.Size(kFormWidthUnits, kFormHeightUnits);

  tabs_ = new QTabWidget(this);
  tabs_->setGeometry(units.Rect(kTabControl));
  BuildPages(units);
  // Runs after BuildPages, since the bar's width depends on the tab texts, and before
  // setMinimumSize, since it may widen formSize_.
  FitTabBar();
  setMinimumSize(formSize_);
  connect(tabs_, &QTabWidget::currentChanged, this, &CBottomView::OnTabChanged);
}

void CBottomView::FitTabBar() {
  // Styles with wider tabs than the template allowed for would scroll the tab bar and cut a tab:
  // the form widens instead, and the edits with it.
  const int overflow = tabs_->tabBar()->sizeHint().width() + kTabBarSlack - tabs_->width();
  // With a tab control 331 pixels wide, a bar that wants 340 gives 340 + 8 - 331 = 17 pixels to
  // add; zero or less means the tabs already fit.
  if (overflow <= 0) return;
  // The form and the stored places widen by the same amount, so Grow later measures its surplus
  // from the new width and does not add the overflow twice.
  formSize_.rwidth() += overflow;
  for (Growing& grows : growing_) grows.form.setWidth(grows.form.width() + overflow);
  Grow(formSize_);
}

// Starts from the stored places, not the current geometry, so repeated resizes do not add up. For
// a 400 x 240 form, a size of 450 x 230 gives 50 wider and 0 taller: a smaller size leaves the
// widgets at their design places.
void CBottomView::Grow(QSize size) {
  const int wider = std::max(0, size.width() - formSize_.width());
  const int taller = std::max(0, size.height() - formSize_.height());
  for (const Growing& grows : growing_) {
    QRect place = grows.form;
    place.setWidth(place.width() + wider);
    if (grows.downwards) place.setHeight(place.height() + taller);
    grows.widget->setGeometry(place);
  }
}

void CBottomView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Grow(size());
}

void CBottomView::BuildPages(const DialogUnits& units) {
  // The tab control comes first and grows both ways, which gives the edits on its pages the room
  // to grow with it. Its geometry must be set before this call.
  growing_.push_back({tabs_, tabs_->geometry(), true});
  std::array<QWidget*, editor::kTabCount> pages{};
  for (int tab = 0; tab < editor::kTabCount; ++tab) {
    pages[static_cast<std::size_t>(tab)] = new QWidget(tabs_);
    tabs_->addTab(pages[static_cast<std::size_t>(tab)], QString::fromUtf8(kTabTexts[tab]));
  }
  for (const EditSpec& spec : kEdits) {
    QWidget* page = pages[static_cast<std::size_t>(spec.tab)];
    QWidget* edit = MakeEdit(spec, page);
    edit->setGeometry(units.Rect(spec.editRect));
    growing_.push_back({edit, edit->geometry(), spec.kind == kMulti});
    fieldEdits_[spec.field] = edit;
    if (spec.label != nullptr) {
      auto* label = new QLabel(QString::fromUtf8(spec.label), page);
      label->setGeometry(units.Rect(spec.labelRect));
      // The buddy makes the & shortcut in the label text move the focus to this edit.
      label->setBuddy(edit);
    }
    // The cast yields null for a multi-line edit, which the else branch then takes as a
    // FilteredTextEdit.
    if (auto* line = qobject_cast<FilteredEdit*>(edit)) {
      connect(line, &QLineEdit::textChanged, this, [this, field = spec.field] {
        // The reading is rewritten before the change is announced, so a listener finds the name
        // and its reading already in step.
        if (field == editor::kFieldName) OnNameChanged();
        NotifyChanged();
      });
      connect(line, &FilteredEdit::InputDropped, this, &CBottomView::InputDropped);
    } else {
      auto* text = static_cast<FilteredTextEdit*>(edit);
      connect(text, &QPlainTextEdit::textChanged, this, &CBottomView::NotifyChanged);
      connect(text, &FilteredTextEdit::InputDropped, this, &CBottomView::InputDropped);
    }
  }
  // This cast and the next rely on the URL and reading rows being kLine in kEdits.
  static_cast<FilteredEdit*>(fieldEdits_[editor::kFieldUrl])->SetFocusPrefill(UrlPlaceholder());
  static_cast<FilteredEdit*>(fieldEdits_[editor::kFieldSound])->SetInsertTransform(ReadingFieldInput);

  QWidget* textPage = pages[editor::kTabText];
  // The password edit and the check box stand outside kEdits: InitialUpdate fills them separately,
  // ClearTab leaves them as they are, and they keep their place when the form grows.
  password_ = new FilteredEdit(kPasswordId, FilterClass::kEverything, textPage);
  password_->setEchoMode(QLineEdit::Password);
  password_->setMaxLength(kPasswordLimit);
  password_->setGeometry(units.Rect(kPasswordEdit));
  auto* passwordLabel = new QLabel(QStringLiteral("暗号化パスワード(&P)"), textPage);
  passwordLabel->setGeometry(units.Rect(kPasswordLabel));
  passwordLabel->setBuddy(password_);
  encrypt_ = new QCheckBox(QStringLiteral("暗号化する(&E)"), textPage);
  encrypt_->setGeometry(units.Rect(kEncryptBox));
  connect(password_, &QLineEdit::textChanged, this, &CBottomView::NotifyChanged);
  // Unlike toggled, clicked is not emitted by setChecked, so setting the box from code announces
  // nothing.
  connect(encrypt_, &QCheckBox::clicked, this, &CBottomView::NotifyChanged);
}

// Works once; later calls return at the flag. The flag is set at the very end, so filling the
// fields emits no ContentChanged, and the first encode is left to the caller.
void CBottomView::InitialUpdate(const LoadedForms& loaded) {
  if (initialised_) return;
  {
    // Blocks currentChanged for this block alone; later tab switches are signalled again.
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(loaded.menuNo);
  }
  // Field order matters: the name writes its reading first, then the stored reading replaces it.
  for (int field = 0; field < editor::kFieldCount; ++field) {
    QString text = loaded.fields[static_cast<std::size_t>(field)];
    if (field == editor::kFieldUrl && text.isEmpty()) {
      text = UrlPlaceholder();
    }
    SetFieldText(static_cast<FormField>(field), text);
  }
  password_->setText(loaded.password);
  encrypt_->setChecked(loaded.encrypt);
  FirstEdit(loaded.menuNo)->setFocus();
  initialised_ = true;
}

QString CBottomView::FieldText(FormField field) const {
  QWidget* edit = fieldEdits_[field];
  // Multi-line texts leave the form with CR LF line ends, and SetFieldText converts them back, so
  // callers deal in CR LF throughout.
  if (IsMultiLine(field)) return ToCrLf(static_cast<FilteredTextEdit*>(edit)->toPlainText());
  return static_cast<FilteredEdit*>(edit)->text();
}

void CBottomView::SetFieldText(FormField field, const QString& text) {
  QWidget* edit = fieldEdits_[field];
  if (IsMultiLine(field)) {
    static_cast<FilteredTextEdit*>(edit)->setPlainText(FromCrLf(text));
  } else if (field == editor::kFieldSound) {
    // A reading read from a phone's card is often in full-width katakana, which the symbol would
    // drop: the field shows it as the symbol will hold it.
    static_cast<FilteredEdit*>(edit)->SetFieldText(ReadingFieldInput(text).text);
  } else {
    static_cast<FilteredEdit*>(edit)->SetFieldText(text);
  }
}

// Empties one tab's fields without a ContentChanged for each, and sends none at the end either, so
// the caller has to refresh what depends on the texts.
void CBottomView::ClearTab(int tab) {
  batch_ = true;
  const editor::TabFieldRange range = editor::kTabFields[static_cast<std::size_t>(tab)];
  // The range is half open: first 3 with count 2 covers fields 3 and 4.
  for (int field = range.first; field < range.first + range.count; ++field) {
    SetFieldText(static_cast<FormField>(field), QString());
  }
  // Comes after the loop, which has just emptied the URL; a cleared tab then shows the same
  // placeholder as InitialUpdate gives an empty URL.
  if (tab == editor::kTabBookmark) {
    SetFieldText(editor::kFieldUrl, UrlPlaceholder());
  }
  batch_ = false;
}

// The tab indexes a plain array without a check, so it must lie between 0 and kTabCount - 1.
QWidget* CBottomView::FirstEdit(int tab) const { return fieldEdits_[kFirstEditOfTab[tab]]; }

// Replaces the whole reading at each change of the name, including one typed by hand. The name
// goes to ComputeReading as Shift_JIS and the result comes back the same way.
void CBottomView::OnNameChanged() {
  const std::string reading = ComputeReading(ToShiftJis(FieldText(editor::kFieldName)));
  auto* sound = static_cast<FilteredEdit*>(fieldEdits_[editor::kFieldSound]);
  const QSignalBlocker blocker(sound);  // one encode for the name and its reading
  sound->SetFieldText(FromShiftJis(reading));
}

// ContentChanged goes out before TabChanged, so listeners of the second signal run after the
// content of the new tab was announced.
void CBottomView::OnTabChanged(int tab) {
  if (!initialised_) return;
  FirstEdit(tab)->setFocus();
  NotifyChanged();
  emit TabChanged(tab);
}

// The single gate for ContentChanged: it stays shut until InitialUpdate has finished and while
// ClearTab is emptying fields.
void CBottomView::NotifyChanged() {
  if (initialised_ && !batch_) emit ContentChanged();
}

}  // namespace editor_qt
