/*
 * Runs the options dialog, carrying settings from the Workspace into the widgets and back. Each
 * time the program shows the dialog, FormShow fills the widgets from workspace_; the check boxes
 * go back only when Btn_OKClick gathers them into one SoftOptionsChoice. The language page works
 * from SL_Languages and Show_Page, and a confirmed click there loads the new texts at once, before
 * OK. A version check runs through versionCheck_, and its outcome stays in checkResult_ so that
 * Set_Lang can word it again in another language.
 */
#include "app/USoftOptions.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "app/SoftOptions.h"
#include "ui/Dialogs.h"
#include "ui/LightButton.h"
#include "ui/TitlePanel.h"
#include "ui/UiStyle.h"

namespace rudoridavu {
namespace {

constexpr int kFlagSize = 48;

QPushButton* MakeButton(const char* name, QWidget* parent) {
  return new ui::LightButton(QString::fromLatin1(name), ui::kStepYellow, parent);
}

// The box starts without a caption; Set_Lang supplies it, so that it can change with the language.
QCheckBox* MakeCheckBox(const char* name, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QLabel* MakeLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

// Paging buttons and flags keep their place when hidden, so the page does not jump.
void KeepPlaceWhenHidden(QWidget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace

TFSoftOptions::TFSoftOptions(Workspace& workspace, StringTable& texts, VersionCheck checkVersion,
                             std::function<void()> changeLanguage, QString downloadPage, QWidget* parent)
    : QDialog(parent),
      workspace_(workspace),
      texts_(texts),
      changeLanguage_(std::move(changeLanguage)),
      openUrl_([](const QString& link) { QDesktopServices::openUrl(QUrl(link)); }),
      downloadPage_(std::move(downloadPage)),
      versionCheck_(this, std::move(checkVersion)) {
  setObjectName(QStringLiteral("TFSoftOptions"));
  ui::ApplyWindowStyle(this);
  setFixedSize(509, 373);

  Title = new ui::TitlePanel(this);
  PC_Options = new QTabWidget(this);
  PC_Options->setObjectName(QStringLiteral("PC_Options"));
  // The three page builders create the widgets that the connections and Set_Lang below use, so
  // they must run before both.
  TS_Language = MakeLanguagePage();
  TS_Con_Options = MakeConnectionPage();
  TS_Soft_Settings = MakeSettingsPage();
  PC_Options->addTab(TS_Language, QString());
  PC_Options->addTab(TS_Con_Options, QString());
  PC_Options->addTab(TS_Soft_Settings, QString());

  Btn_OK = MakeButton("Btn_OK", this);
  Btn_Cancel = MakeButton("Btn_Cancel", this);
  Btn_OK->setDefault(true);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(Btn_OK);
  bottom->addWidget(Btn_Cancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  layout->setSpacing(4);
  layout->addWidget(Title);
  auto* middle = new QVBoxLayout;
  middle->setContentsMargins(8, 0, 8, 0);
  middle->addWidget(PC_Options, 1);
  middle->addLayout(bottom);
  layout->addLayout(middle, 1);

  connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
  connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Both paging buttons share one handler, which tells the direction from the pointer passed here.
  connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
  connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
  connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
  connect(LL_Check_Update, &QLabel::linkActivated, this, &TFSoftOptions::LL_Check_UpdateLinkClick);
  // toggled also fires when FormShow changes a box through setChecked, not just on a user's click,
  // so the enabled states follow in both cases.
  for (QCheckBox* box : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size}) {
    connect(box, &QCheckBox::toggled, this, &TFSoftOptions::CB_En_ConClick);
  }

  LL_Check_Update->hide();
  // This comes last because it writes to widgets from all three pages. The language name is still
  // empty here; FormShow fills it in and words that label again before the dialog appears.
  Set_Lang();
}

QWidget* TFSoftOptions::MakeLanguagePage() {
  // The page has no parent yet; addTab in the constructor makes PC_Options its owner.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TS_Language"));
  L_Sel_Lang = MakeLabel(QStringLiteral("L_Sel_Lang"), page);

  auto* slotGrid = new QGridLayout;
  slotGrid->setHorizontalSpacing(16);
  slotGrid->setVerticalSpacing(4);
  // The loop index goes straight into I_L and L_L, so kLanguageSlots must not exceed their six
  // entries.
  for (int k = 0; k < kLanguageSlots; ++k) {
    const auto at = static_cast<std::size_t>(k);
    I_L[at] = MakeLabel(QStringLiteral("I_L%1").arg(k + 1), page);
    I_L[at]->setFixedSize(kFlagSize, kFlagSize);
    I_L[at]->setScaledContents(true);
    KeepPlaceWhenHidden(I_L[at]);
    L_L[at] = MakeLabel(QStringLiteral("L_L%1").arg(k + 1), page);
    for (QLabel* clickable : {I_L[at], L_L[at]}) {
      clickable->setCursor(Qt::PointingHandCursor);
      // A QLabel has no clicked signal, so the dialog watches the events of both labels and
      // eventFilter turns a click into LangClick.
      clickable->installEventFilter(this);
    }
    auto* slot = new QHBoxLayout;
    slot->setSpacing(8);
    slot->addWidget(I_L[at]);
    // For slot 5, k is 4, which gives row 4 % 3 = 1 and column 4 / 3 = 1.
    slot->addWidget(L_L[at], 1);
    // Slots 1-3 fill the left column top to bottom, 4-6 the right one.
    slotGrid->addLayout(slot, k % 3, k / 3);
  }

  Btn_Prev = MakeButton("Btn_Prev", page);
  Btn_Next = MakeButton("Btn_Next", page);
  KeepPlaceWhenHidden(Btn_Prev);
  KeepPlaceWhenHidden(Btn_Next);
  L_Page_Lang = MakeLabel(QStringLiteral("L_Page_Lang"), page);
  L_Page_Lang->setAlignment(Qt::AlignCenter);
  auto* paging = new QHBoxLayout;
  paging->addWidget(Btn_Prev);
  paging->addWidget(L_Page_Lang, 1);
  paging->addWidget(Btn_Next);

  L_No_Lang = MakeLabel(QStringLiteral("L_No_Lang"), page);
  L_No_Lang->setWordWrap(true);
  L_No_Lang->hide();

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->setSpacing(6);
  layout->addWidget(L_Sel_Lang);
  layout->addWidget(L_No_Lang);
  layout->addLayout(slotGrid);
  layout->addStretch();
  layout->addLayout(paging);
  return page;
}

QWidget* TFSoftOptions::MakeConnectionPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TS_Con_Options"));
  CB_En_Con = MakeCheckBox("CB_En_Con", page);
  CB_Update = MakeCheckBox("CB_Update", page);
  Btn_Check_Update = MakeButton("Btn_Check_Update", page);
  LL_Check_Update = MakeLabel(QStringLiteral("LL_Check_Update"), page);
  LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // With external links off, the label emits linkActivated instead of opening the address itself,
  // which lets openUrl_ decide how it is opened.
  LL_Check_Update->setOpenExternalLinks(false);

  auto* indented = new QHBoxLayout;
  indented->addSpacing(20);
  indented->addWidget(CB_Update, 1);
  auto* check = new QHBoxLayout;
  check->addWidget(Btn_Check_Update);
  check->addStretch();

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(12, 12, 12, 8);
  layout->setSpacing(8);
  layout->addWidget(CB_En_Con);
  layout->addLayout(indented);
  layout->addSpacing(8);
  layout->addLayout(check);
  layout->addWidget(LL_Check_Update);
  layout->addStretch();
  return page;
}

QWidget* TFSoftOptions::MakeSettingsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TS_Soft_Settings"));
  CB_Soft_Set_Jump_Table = MakeCheckBox("CB_Soft_Set_Jump_Table", page);
  CB_DoubleClick_Auto_Size = MakeCheckBox("CB_DoubleClick_Auto_Size", page);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(12, 12, 12, 8);
  layout->setSpacing(8);
  layout->addWidget(CB_Soft_Set_Jump_Table);
  layout->addWidget(CB_DoubleClick_Auto_Size);
  layout->addStretch();
  return page;
}

// Replaces the opener set in the constructor. With an empty function, a click on the link does
// nothing.
void TFSoftOptions::SetUrlOpener(std::function<void(const QString&)> opener) { openUrl_ = std::move(opener); }

// Besides the fixed captions, this words again the texts that depend on state: the chosen
// language, the page number, the notice about missing files and the last check result. It leaves
// the page, the ticks and the chosen language alone, so it can run while the user is working. The
// names in the slots are written by Update_Lang_Page instead.
void TFSoftOptions::Set_Lang() {
  setWindowTitle(ui::Q(texts_[Text::OptionsCaption]));
  Title->L_SW_Desc->setText(ui::Q(texts_[Text::OptionsTitle]));
  // Finding the tab by its page widget keeps the captions right even if the tab order changes.
  PC_Options->setTabText(PC_Options->indexOf(TS_Language), ui::Q(texts_[Text::OptionsLanguageTab]));
  PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), ui::Q(texts_[Text::OptionsConnectionTab]));
  PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), ui::Q(texts_[Text::OptionsSettingsTab]));
  Btn_Prev->setText(ui::Q(texts_[Text::OptionsPrevious]));
  Btn_Next->setText(ui::Q(texts_[Text::OptionsNext]));
  CB_En_Con->setText(ui::Q(texts_[Text::OptionsEnableInternet]));
  CB_Update->setText(ui::Q(texts_[Text::OptionsCheckAtStart]));
  Btn_Check_Update->setText(ui::Q(texts_[Text::OptionsCheckNow]));
  Btn_OK->setText(ui::Q(texts_[Text::OptionsOK]));
  Btn_Cancel->setText(ui::Q(texts_[Text::OptionsCancel]));
  CB_Soft_Set_Jump_Table->setText(ui::Q(texts_[Text::OptionsEnterJumps]));
  CB_DoubleClick_Auto_Size->setText(ui::Q(texts_[Text::OptionsDoubleClickAutoSize]));
  L_Sel_Lang->setText(ui::Q(SelectedLanguageText(texts_, Language_In_Use)));
  L_Page_Lang->setText(ui::Q(LanguagePageText(texts_, Show_Page, LanguagePageCount(SL_Languages.size()))));
  L_No_Lang->setText(ui::Q(NoLanguageFilesText(texts_, workspace_.LanguageDir)));
  ShowCheckResult();
}

void TFSoftOptions::showEvent(QShowEvent* event) {
  // A window coming back from the task bar keeps what the user was doing.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

// Drops whatever an earlier, perhaps cancelled, showing left in the widgets and starts again from
// workspace_. A version check that is still running is not stopped; its answer still arrives
// through CheckFinished.
void TFSoftOptions::FormShow() {
  Language_In_Use = workspace_.LanguageName;
  Create_Lang_List();
  Update_CheckBox();
  // Hiding the label alone would not do: the next Set_Lang calls ShowCheckResult, which would
  // bring the old message back.
  checkResult_ = CheckResult::None;
  LL_Check_Update->hide();
  PC_Options->setCurrentWidget(TS_Language);
  CB_En_Con->setChecked(workspace_.InternetEnabled);
  CB_Update->setChecked(workspace_.UpdateCheckEnabled);
  CB_Soft_Set_Jump_Table->setChecked(workspace_.EnterMovesToNextCell);
  CB_DoubleClick_Auto_Size->setChecked(workspace_.AutoSizeOnDoubleClick);
  Update_CheckBox();
}

// The folder is searched again on each call, so language files added since the last showing are
// found. Paging restarts at 1 because the old page may no longer exist in the new list.
void TFSoftOptions::Create_Lang_List() {
  SL_Languages = FindLanguageFiles(workspace_.LanguageDir);
  Show_Page = 1;
  Update_Lang_Page(Show_Page);
}

// Draws one page from what DescribeLanguagePage decides. It does not set Show_Page, yet LangClick
// works out the language from Show_Page, so callers must pass that same number or a click would
// pick a language other than the one displayed.
void TFSoftOptions::Update_Lang_Page(int Num_Page) {
  const LanguagePage page = DescribeLanguagePage(SL_Languages, Num_Page);
  L_Sel_Lang->setText(ui::Q(SelectedLanguageText(texts_, Language_In_Use)));
  L_Page_Lang->setText(ui::Q(LanguagePageText(texts_, Num_Page, page.pages)));
  L_Page_Lang->setVisible(page.showPageLabel);
  L_No_Lang->setVisible(page.showNoLanguages);
  Btn_Prev->setVisible(page.showPrevious);
  Btn_Next->setVisible(page.showNext);
  for (std::size_t k = 0; k < I_L.size(); ++k) {
    // A page may have fewer names than slots. With two names, k = 0 and 1 are filled and k = 2 to
    // 5 are hidden, which also removes what the previous page showed there.
    if (k >= page.names.size()) {
      I_L[k]->hide();
      L_L[k]->hide();
      continue;
    }
    const std::string& name = page.names[k];
    L_L[k]->setText(ui::Q(name));
    L_L[k]->show();
    const std::string flag = FlagPicturePath(workspace_.LanguageDir, name);
    QPixmap picture;
    if (!flag.empty()) picture.load(ui::Q(flag));
    // Without a flag file, or with one that does not load, the picture is null. Setting it still
    // clears the previous page's flag, and the hidden label keeps its space so that the names stay
    // aligned.
    I_L[k]->setPixmap(picture);
    I_L[k]->setVisible(!picture.isNull());
  }
}

// Derives the enabled states from the two connection boxes and from whether a check is running.
// Running() changes without any box being toggled, so this must also be called after a check
// starts and after it ends.
void TFSoftOptions::Update_CheckBox() {
  const ConnectionControls controls = ConnectionControlsFor(CB_En_Con->isChecked(), CB_Update->isChecked());
  CB_Update->setEnabled(controls.updateEnabled);
  Btn_Check_Update->setEnabled(controls.checkButtonEnabled && !versionCheck_.Running());
}

// Acts on the release of the left button over a flag or a name. The array index counts from 0 and
// slots from 1, so I_L[2] or L_L[2] becomes LangClick(3). Returning true ends the handling of that
// event; everything else goes on to QDialog.
bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (std::size_t k = 0; k < I_L.size(); ++k) {
      if (watched == I_L[k] || watched == L_L[k]) {
        LangClick(static_cast<int>(k) + 1);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TFSoftOptions::LangClick(int slot) {
  if (slot < 1 || slot > kLanguageSlots) return;
  const std::size_t index = LanguageListIndex(Show_Page, slot);
  // Slots beyond the end of the list have no language behind them, so the index is checked before
  // SL_Languages is read. Answering no to the question below leaves everything as it was.
  if (Show_Page < 1 || index >= SL_Languages.size()) return;
  const std::string name = LanguageNameOf(SL_Languages[index]);
  if (!ui::AskYesNo(this, ui::Q(LanguageChangeQuestion(texts_, Language_In_Use, name)))) return;

  // Set before the texts are refreshed, because Set_Lang shows this name in L_Sel_Lang.
  Language_In_Use = name;
  const FileLoad loaded = LoadChosenLanguage(workspace_, texts_, name);
  // The load can change texts_ even when it fails part way, so the refresh does not depend on its
  // result. The callback reaches this window too; Set_Lang is called directly only when there is
  // no callback.
  if (changeLanguage_) {
    changeLanguage_();
  } else {
    Set_Lang();
  }
  Update_Lang_Page(Show_Page);
  // The texts read before the file failed stay in use; the user hears why the rest did not change.
  if (loaded.state == FileState::Failed) {
    ui::ShowError(this, ui::Q(texts_.Fill(Msg::LanguageFileUnreadable, {loaded.error})));
  }
}

// A sender other than the two buttons leaves Show_Page unchanged and just redraws the page.
void TFSoftOptions::Btn_NextClick(const QPushButton* sender) {
  if (sender == Btn_Next) {
    Show_Page = NextLanguagePage(Show_Page, LanguagePageCount(SL_Languages.size()));
  } else if (sender == Btn_Prev) {
    Show_Page = PreviousLanguagePage(Show_Page);
  }
  Update_Lang_Page(Show_Page);
}

// A greyed CB_Update still reports its tick, so that choice is kept while internet access is off.
// The workspace must be updated before accept, since the caller saves the settings from it once
// the dialog has closed.
void TFSoftOptions::Btn_OKClick() {
  SoftOptionsChoice choice;
  choice.languageName = Language_In_Use;
  choice.internetEnabled = CB_En_Con->isChecked();
  choice.updateCheckEnabled = CB_Update->isChecked();
  choice.enterMovesToNextCell = CB_Soft_Set_Jump_Table->isChecked();
  choice.autoSizeOnDoubleClick = CB_DoubleClick_Auto_Size->isChecked();
  ApplySoftOptions(workspace_, choice);
  accept();
}

void TFSoftOptions::CB_En_ConClick() { Update_CheckBox(); }

void TFSoftOptions::Btn_Check_UpdateClick() {
  // Without a check function, Start calls CheckFinished before it returns. Otherwise the answer
  // comes later through the event loop, and the call below greys the button because Running() is
  // then true.
  versionCheck_.Start([this](const VersionCheckResult& result) { CheckFinished(result); });
  Update_CheckBox();
}

// Stores the outcome before showing it, so that ShowCheckResult can be repeated after a language
// change. An answered check gives Newer or Current depending on result.newer; an unanswered one
// gives Failed with its reason. The runner has already let go of its thread by now, so
// Update_CheckBox can enable the button again.
void TFSoftOptions::CheckFinished(const VersionCheckResult& result) {
  checkFailure_ = result.check.reason;
  if (!result.check.ok) {
    checkResult_ = CheckResult::Failed;
  } else {
    checkResult_ = result.newer ? CheckResult::Newer : CheckResult::Current;
  }
  ShowCheckResult();
  Update_CheckBox();
  emit VersionCheckDone(result.newer);
}

void TFSoftOptions::ShowCheckResult() {
  switch (checkResult_) {
    case CheckResult::None:
      LL_Check_Update->hide();
      return;
    case CheckResult::Newer:
      // The link needs rich text, so the address and the caption are escaped: an & in the address
      // becomes &amp;, and a quote cannot end the href early. Passing both to one arg call also
      // keeps a %2 inside the address from being replaced.
      LL_Check_Update->setTextFormat(Qt::RichText);
      LL_Check_Update->setText(
          QStringLiteral("<a href=\"%1\">%2</a>")
              .arg(downloadPage_.toHtmlEscaped(), ui::Q(texts_[Text::OptionsNewVersion]).toHtmlEscaped()));
      break;
    case CheckResult::Current:
      LL_Check_Update->setTextFormat(Qt::PlainText);
      LL_Check_Update->setText(ui::Q(texts_[Text::OptionsNoUpdate]));
      break;
    case CheckResult::Failed:
      // Plain text must be set again because an earlier Newer result leaves the label in rich
      // text. It also shows any markup in the failure reason literally.
      LL_Check_Update->setTextFormat(Qt::PlainText);
      LL_Check_Update->setText(ui::Q(texts_.Fill(Msg::VersionCheckFailed, {checkFailure_})));
      break;
  }
  LL_Check_Update->show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString& link) {
  if (openUrl_) openUrl_(link);
}

}  // namespace rudoridavu
