/*
 * Builds the lens selection panel: prescription edits per eye, type, lens and coating pickers with
 * their code edits, diameters and prices per side, totals, and two comparison lists with copy
 * buttons and a store of named lens groups. Every user edit goes to LensSelectionModel; the
 * model's changed signal brings all controls back through UpdateFromModel, with fUpdating set so
 * those writes are not sent back, and calcParamsChanged passes the prescription on to both lists.
 * Filling is lazy: DoCreate runs on first show or first use through EnsureFilled, and again when
 * the document is replaced while visible. Only the first list is stored in the ini, as the current
 * lens group.
 */
#include "viewer/lens_selection/lens_selection_frame.h"

#include "base/controls/error_color.h"
#include "base/controls/input_dialogs.h"
#include "base/controls/message_dialog.h"
#include "base/controls/num_edit.h"
#include "base/controls/sph_cyl_edit.h"
#include "base/exceptions.h"
#include "document/app/price_list_document.h"
#include "viewer/lens_selection/comparison_list_frame.h"
#include "settings/viewer_ini.h"
#include "settings/viewer_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using T = TkvLanguageItems_Vyn6Viewer;

// The group that always heads the group list; the buttons neither create, rename nor delete a
// group of this name in any case.
const QString kStandard = QStringLiteral("Standard");

QString Money(double aValue)
{
    return NumberFormat::Display().Format(aValue, 2);
}

// Replaces the items only when they differ, so an unchanged box keeps its state; a current text
// not among the items becomes the edit text of an editable box and leaves a fixed box with no
// selection.
void SetItems(QComboBox* aBox, const QStringList& aItems, const QString& aCurrent)
{
    QStringList lCurrent;
    for (int i = 0; i < aBox->count(); ++i)
        lCurrent << aBox->itemText(i);
    if (lCurrent != aItems) {
        aBox->clear();
        aBox->addItems(aItems);
    }
    const int i = aItems.indexOf(aCurrent);
    if (i >= 0)
        aBox->setCurrentIndex(i);
    else if (aBox->isEditable())
        aBox->setEditText(aCurrent);
    else
        aBox->setCurrentIndex(-1);
}

// Unchanged text is not set again, so the edit keeps its cursor position.
void SetText(QLineEdit* aEdit, const QString& aText)
{
    if (aEdit->text() != aText)
        aEdit->setText(aText);
}

// Dioptre edits limited to aMin..aMax that show a plus sign for positive values.
TSphCylEdit* NewDioptreEdit(QWidget* aParent, double aMin, double aMax)
{
    auto* e = new TSphCylEdit(aParent);
    e->SetMinvalue(aMin);
    e->SetMaxvalue(aMax);
    e->SetPlusZeigen(true);
    return e;
}

// Two-decimal edits used for the lens and coating prices and for the frame and other prices.
TNumEdit* NewPriceEdit(QWidget* aParent)
{
    auto* e = new TNumEdit(aParent);
    e->SetDecimals(2);
    e->SetMinMaxValue(99999, -99999);
    return e;
}

} // namespace

// Controls are built and wired at once, but no data is loaded until the frame is filled.
TFrameGlasauswahl::TFrameGlasauswahl(PriceListDocument& aDocument, TVyn6ViewerIni& aIni, QWidget* aParent)
    : QWidget(aParent), fDocument(aDocument), fIni(aIni), fModel(aDocument)
{
    setObjectName(QStringLiteral("FrameGlasauswahl"));
    BuildControls();
    ConnectControls();
    // Filled when first shown or used (EnsureFilled).
    connect(&fDocument, &PriceListDocument::documentReplaced, this, [this] {
        if (isVisible())
            DoCreate();
        else
            fFilled = false;
    });
}

// The click handlers and the accessors call this first, so model, group list and first list are
// loaded before they are read or changed.
void TFrameGlasauswahl::EnsureFilled()
{
    if (!fFilled)
        DoCreate();
}

void TFrameGlasauswahl::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    EnsureFilled();
}

LensSelectionModel& TFrameGlasauswahl::Model()
{
    EnsureFilled();
    return fModel;
}

TFrameGlasauswahl::~TFrameGlasauswahl() = default;

void TFrameGlasauswahl::BuildControls()
{
    auto* lMain = new QVBoxLayout(this);
    auto* lGrid = new QGridLayout;
    lMain->addLayout(lGrid);
    // Each caption keeps its text item as a property so SetLanguage can set its text again in
    // another language.
    auto Caption = [&](T aItem, int aRow, int aColumn) {
        auto* l = new QLabel(this);
        l->setProperty("textItem", int(aItem));
        fCaptionLabels << l;
        lGrid->addWidget(l, aRow, aColumn);
        return l;
    };
    // Prescription rows: R and L.
    Caption(T::vyn6Vl_GAW_Sph, 0, 1);
    Caption(T::vyn6Vl_GAW_Zyl, 0, 2);
    lGrid->addWidget(new QLabel(QStringLiteral("Add"), this), 0, 3);
    lGrid->addWidget(new QLabel(QStringLiteral("Min-DM"), this), 0, 4);
    // lSide names the check boxes and diameter boxes, lSideName the object names of the edits.
    const char* lSide[2] = {"R", "L"};
    const char* lSideName[2] = {"right", "left"};
    for (int s = 0; s < 2; ++s) {
        ChkGlasVorhanden[s] = new QCheckBox(QString::fromLatin1(lSide[s]) + QLatin1Char(':'), this);
        ChkGlasVorhanden[s]->setObjectName(QStringLiteral("Chk%1GlasVorhanden").arg(QLatin1String(lSide[s])));
        ChkGlasVorhanden[s]->setChecked(true);
        // Limits: sphere -30..30, cylinder -10..10, addition 0..5.
        EdSph[s] = NewDioptreEdit(this, -30, 30);
        EdCyl[s] = NewDioptreEdit(this, -10, 10);
        EdAdd[s] = NewDioptreEdit(this, 0, 5);
        EdMinDm[s] = new TNumEdit(this);
        EdMinDm[s]->SetDecimals(0);
        EdMinDm[s]->SetMinMaxValue(99, 0);
        EdMinDm[s]->setMaximumWidth(60);
        EdSph[s]->setObjectName(QLatin1String(lSideName[s]) + QStringLiteral("SphereEdit"));
        EdCyl[s]->setObjectName(QLatin1String(lSideName[s]) + QStringLiteral("CylinderEdit"));
        EdAdd[s]->setObjectName(QLatin1String(lSideName[s]) + QStringLiteral("AdditionEdit"));
        EdMinDm[s]->setObjectName(QLatin1String(lSideName[s]) + QStringLiteral("MinDiameterEdit"));
        lGrid->addWidget(ChkGlasVorhanden[s], 1 + s, 0);
        lGrid->addWidget(EdSph[s], 1 + s, 1);
        lGrid->addWidget(EdCyl[s], 1 + s, 2);
        lGrid->addWidget(EdAdd[s], 1 + s, 3);
        lGrid->addWidget(EdMinDm[s], 1 + s, 4);
    }
    // Type, lens, code.
    Caption(T::vyn6Vl_GAW_Typ, 3, 0);
    CbTyp = new QComboBox(this);
    CbTyp->setObjectName(QStringLiteral("CbTyp"));
    lGrid->addWidget(CbTyp, 3, 1, 1, 3);
    Caption(T::vyn6Vl_GAW_Glas, 4, 0);
    CbGlas = new QComboBox(this);
    CbGlas->setObjectName(QStringLiteral("CbGlas"));
    lGrid->addWidget(CbGlas, 4, 1, 1, 3);
    EdGlasEDV = new QLineEdit(this);
    EdGlasEDV->setObjectName(QStringLiteral("EdGlasEDV"));
    lGrid->addWidget(EdGlasEDV, 4, 4);
    // Coatings.
    const T lCoatingCaption[LensSelectionCoatingCount] = {T::vyn6Vl_GAW_Verguetung, T::vyn6Vl_GAW_Farbe,
                                                          T::vyn6Vl_GAW_Option, T::vyn6Vl_GAW_Option,
                                                          T::vyn6Vl_GAW_Option};
    const char* lCoatingName[LensSelectionCoatingCount] = {"coating", "tint", "option1", "option2", "option3"};
    for (int i = 0; i < LensSelectionCoatingCount; ++i) {
        QLabel* l = Caption(lCoatingCaption[i], 5 + i, 0);
        // The three option rows share one caption item and get " 1", " 2" and " 3" appended
        // through the suffix property.
        if (i >= lsOption1)
            l->setProperty("suffix", QStringLiteral(" %1").arg(i - lsOption1 + 1));
        CbCoating[i] = new QComboBox(this);
        EdCoatingEdv[i] = new QLineEdit(this);
        CbCoating[i]->setObjectName(QLatin1String(lCoatingName[i]) + QStringLiteral("Combo"));
        EdCoatingEdv[i]->setObjectName(QLatin1String(lCoatingName[i]) + QStringLiteral("CodeEdit"));
        lGrid->addWidget(CbCoating[i], 5 + i, 1, 1, 3);
        lGrid->addWidget(EdCoatingEdv[i], 5 + i, 4);
    }
    // Diameters and prices: a column per side.
    lGrid->addWidget(new QLabel(QStringLiteral("DM"), this), 10, 0);
    Caption(T::vyn6Vl_GAW_Glaspreis, 11, 0);
    const char* lPriceName[LensSelectionPriceCount] = {"LensPriceEdit",    "CoatingPriceEdit", "TintPriceEdit",
                                                       "Option1PriceEdit", "Option2PriceEdit", "Option3PriceEdit"};
    for (int s = 0; s < 2; ++s) {
        CbDM[s] = new QComboBox(this);
        CbDM[s]->setObjectName(QStringLiteral("CbDM%1").arg(QLatin1String(lSide[s])));
        lGrid->addWidget(CbDM[s], 10, 5 + s);
        for (int p = 0; p < LensSelectionPriceCount; ++p) {
            EdPreis[s][p] = NewPriceEdit(this);
            EdPreis[s][p]->setObjectName(QLatin1String(lSideName[s]) + QLatin1String(lPriceName[p]));
            // The lens price sits in row 11 next to its caption; price p of a coating goes to row
            // 4 + p, the row of coating p - 1, so each price stands beside its coating.
            lGrid->addWidget(EdPreis[s][p], p == 0 ? 11 : 4 + p, 5 + s);
        }
    }
    Caption(T::vyn6Vl_GAW_Rechts, 0, 5);
    Caption(T::vyn6Vl_GAW_Links, 0, 6);
    LabPreisR = new QLabel(this);
    LabPreisL = new QLabel(this);
    LabPreisRL = new QLabel(this);
    LabPreisSumme = new QLabel(this);
    LabPreisR->setObjectName(QStringLiteral("rightPriceLabel"));
    LabPreisL->setObjectName(QStringLiteral("leftPriceLabel"));
    LabPreisRL->setObjectName(QStringLiteral("bothLensesPriceLabel"));
    LabPreisSumme->setObjectName(QStringLiteral("totalPriceLabel"));
    Caption(T::vyn6Vl_GAW_Summe, 12, 0);
    lGrid->addWidget(LabPreisR, 12, 5);
    lGrid->addWidget(LabPreisL, 12, 6);
    lGrid->addWidget(LabPreisRL, 12, 7);
    Caption(T::vyn6Vl_GAW_Fassung, 13, 0);
    EdPreisFassung = NewPriceEdit(this);
    EdPreisFassung->setObjectName(QStringLiteral("framePriceEdit"));
    lGrid->addWidget(EdPreisFassung, 13, 7);
    Caption(T::vyn6Vl_GAW_Sonstiges, 14, 0);
    EdPreisSonstiges = NewPriceEdit(this);
    EdPreisSonstiges->setObjectName(QStringLiteral("otherPriceEdit"));
    lGrid->addWidget(EdPreisSonstiges, 14, 7);
    lGrid->addWidget(LabPreisSumme, 15, 7);
    CbPreisZuordnungsname = new QComboBox(this);
    CbPreisZuordnungsname->setObjectName(QStringLiteral("CbPreisZuordnungsname"));
    lGrid->addWidget(CbPreisZuordnungsname, 3, 5, 1, 2);
    LabInfo = new QLabel(this);
    LabInfo->setObjectName(QStringLiteral("LabInfo"));
    lGrid->addWidget(LabInfo, 13, 1, 3, 4);
    BtnRuecksetzen = new QPushButton(this);
    BtnRuecksetzen->setObjectName(QStringLiteral("resetButton"));
    lGrid->addWidget(BtnRuecksetzen, 16, 0, 1, 3);

    // The comparison lists with their buttons and the groups.
    auto NewButton = [&](const QString& aName, const QString& aText) {
        auto* b = new QToolButton(this);
        b->setObjectName(aName);
        b->setText(aText);
        return b;
    };
    // Down arrows copy the current lens into a list, up arrows take a list's selected entry back,
    // the side arrows copy between the lists.
    SbGlasKopieren1ZurListe = NewButton(QStringLiteral("SbGlasKopieren1ZurListe"), QStringLiteral("↓"));
    SbGlasKopieren1VonListe = NewButton(QStringLiteral("SbGlasKopieren1VonListe"), QStringLiteral("↑"));
    SbGlasKopieren2ZurListe = NewButton(QStringLiteral("SbGlasKopieren2ZurListe"), QStringLiteral("↓"));
    SbGlasKopieren2VonListe = NewButton(QStringLiteral("SbGlasKopieren2VonListe"), QStringLiteral("↑"));
    SbGlasKopieren2Nach1 = NewButton(QStringLiteral("SbGlasKopieren2Nach1"), QStringLiteral("←"));
    SbGlasKopieren1Nach2 = NewButton(QStringLiteral("SbGlasKopieren1Nach2"), QStringLiteral("→"));
    SbGlasGruppeNeu = NewButton(QStringLiteral("SbGlasGruppeNeu"), QStringLiteral("+"));
    SbGlasGruppeAendern = NewButton(QStringLiteral("SbGlasGruppeAendern"), QStringLiteral("…"));
    SbGlasGruppeLoeschen = NewButton(QStringLiteral("SbGlasGruppeLoeschen"), QStringLiteral("−"));
    CbGlasgruppen = new QComboBox(this);
    CbGlasgruppen->setObjectName(QStringLiteral("CbGlasgruppen"));
    // Editable so that a group name not among the items can still be shown (LoadGlasgruppen sets
    // it as edit text).
    CbGlasgruppen->setEditable(true);

    auto* lLists = new QHBoxLayout;
    lMain->addLayout(lLists, 1);
    for (int n = 0; n < 2; ++n) {
        auto* lColumn = new QVBoxLayout;
        auto* lButtons = new QHBoxLayout;
        lButtons->addStretch();
        lButtons->addWidget(n == 0 ? SbGlasKopieren1ZurListe : SbGlasKopieren2ZurListe);
        lButtons->addWidget(n == 0 ? SbGlasKopieren1VonListe : SbGlasKopieren2VonListe);
        lButtons->addStretch();
        if (n == 0) {
            // Only the first list gets the group controls; it is the list that is stored as the
            // group.
            lButtons->addWidget(CbGlasgruppen, 2);
            lButtons->addWidget(SbGlasGruppeNeu);
            lButtons->addWidget(SbGlasGruppeAendern);
            lButtons->addWidget(SbGlasGruppeLoeschen);
        }
        lColumn->addLayout(lButtons);
        fListen[n] = new TFrameGlaeservergleichsliste(this);
        fListen[n]->setObjectName(QStringLiteral("FrameGlaeservergleichsliste%1").arg(n + 1));
        // Both lists price against this frame's document, whatever manufacturer key an entry
        // holds.
        fListen[n]->OnGetVyn6DataObject = [this](const QString&) { return &fDocument; };
        fListen[n]->SetFarbigeAnzeigeMinOrg(true);
        lColumn->addWidget(fListen[n], 1);
        lLists->addLayout(lColumn, 1);
        if (n == 0) {
            auto* lBetween = new QVBoxLayout;
            lBetween->addStretch();
            lBetween->addWidget(SbGlasKopieren1Nach2);
            lBetween->addWidget(SbGlasKopieren2Nach1);
            lBetween->addStretch();
            lLists->addLayout(lBetween);
        }
    }
}

void TFrameGlasauswahl::ConnectControls()
{
    for (int s = 0; s < 2; ++s) {
        const auto lSide = LensSelectionSide(s);
        // One handler for the three edits of a side, so the model always gets sphere, cylinder and
        // addition together.
        auto lRefraktion = [this, s, lSide](QObject*) {
            // fUpdating is set while UpdateFromModel writes the controls, so these handlers do not
            // send the model's own values back to it.
            if (!fUpdating)
                fModel.SetRefraktion(lSide, EdSph[s]->Value(), EdCyl[s]->Value(), EdAdd[s]->Value());
        };
        EdSph[s]->OnChange = lRefraktion;
        EdCyl[s]->OnChange = lRefraktion;
        EdAdd[s]->OnChange = lRefraktion;
        // textEdited fires for user input only, not for values written from the model.
        connect(EdMinDm[s], &QLineEdit::textEdited, this, [this, s, lSide]() {
            if (!fUpdating)
                fModel.SetMinDm(lSide, EdMinDm[s]->intvalue());
        });
        connect(CbDM[s], &QComboBox::currentIndexChanged, this, [this, lSide](int aIndex) {
            if (!fUpdating)
                fModel.SetDurchmesserIndex(lSide, aIndex);
        });
        connect(ChkGlasVorhanden[s], &QCheckBox::toggled, this, [this, lSide](bool aOn) {
            if (!fUpdating)
                fModel.SetGlasVorhanden(lSide, aOn);
        });
        for (int p = 0; p < LensSelectionPriceCount; ++p)
            connect(EdPreis[s][p], &QLineEdit::textEdited, this, [this, s, p, lSide]() {
                if (!fUpdating)
                    fModel.SetPreis(lSide, p, EdPreis[s][p]->value());
            });
    }
    connect(CbTyp, &QComboBox::currentTextChanged, this, [this](const QString& aText) {
        if (!fUpdating)
            fModel.SetTyp(aText);
    });
    connect(CbGlas, &QComboBox::currentTextChanged, this, [this](const QString& aText) {
        if (!fUpdating)
            fModel.SetGlasName(aText);
    });
    connect(EdGlasEDV, &QLineEdit::textEdited, this, [this](const QString& aText) {
        if (!fUpdating)
            fModel.SetGlasEdv(aText);
    });
    for (int i = 0; i < LensSelectionCoatingCount; ++i) {
        const auto lSlot = LensSelectionCoating(i);
        connect(CbCoating[i], &QComboBox::currentTextChanged, this, [this, lSlot](const QString& aText) {
            if (!fUpdating)
                fModel.SetCoatingName(lSlot, aText);
        });
        connect(EdCoatingEdv[i], &QLineEdit::textEdited, this, [this, lSlot](const QString& aText) {
            if (!fUpdating)
                fModel.SetCoatingCode(lSlot, aText);
        });
    }
    connect(CbPreisZuordnungsname, &QComboBox::currentTextChanged, this, [this](const QString& aText) {
        // Changing the price field first puts both lists back to the purchase price view, then
        // lets the model switch fields.
        if (fUpdating)
            return;
        for (TFrameGlaeservergleichsliste* l : fListen)
            l->SetPreisAnzeigeTyp(gvlpaPreisTypEk);
        fModel.SetPreisfeld(aText);
    });
    // Frame and other prices need no fUpdating guard since textEdited fires only for typing; both
    // lists take them for their sum cell, the model for its totals.
    connect(EdPreisFassung, &QLineEdit::textEdited, this, [this]() {
        for (TFrameGlaeservergleichsliste* l : fListen)
            l->SetFassungspreis(EdPreisFassung->value());
        fModel.SetFassungspreis(EdPreisFassung->value());
    });
    connect(EdPreisSonstiges, &QLineEdit::textEdited, this, [this]() {
        for (TFrameGlaeservergleichsliste* l : fListen)
            l->SetSonstigesPreis(EdPreisSonstiges->value());
        fModel.SetSonstigesPreis(EdPreisSonstiges->value());
    });
    connect(BtnRuecksetzen, &QPushButton::clicked, this, &TFrameGlasauswahl::BtnRuecksetzenClick);
    connect(SbGlasKopieren1ZurListe, &QToolButton::clicked, this, [this]() { SbGlasKopierenZurListeClick(1); });
    connect(SbGlasKopieren2ZurListe, &QToolButton::clicked, this, [this]() { SbGlasKopierenZurListeClick(2); });
    connect(SbGlasKopieren1VonListe, &QToolButton::clicked, this, [this]() { SbGlasKopierenVonListeClick(1); });
    connect(SbGlasKopieren2VonListe, &QToolButton::clicked, this, [this]() { SbGlasKopierenVonListeClick(2); });
    connect(SbGlasKopieren2Nach1, &QToolButton::clicked, this, &TFrameGlasauswahl::SbGlasKopieren2Nach1Click);
    connect(SbGlasKopieren1Nach2, &QToolButton::clicked, this, &TFrameGlasauswahl::SbGlasKopieren1Nach2Click);
    connect(SbGlasGruppeNeu, &QToolButton::clicked, this, &TFrameGlasauswahl::SbGlasGruppeNeuClick);
    connect(SbGlasGruppeAendern, &QToolButton::clicked, this, &TFrameGlasauswahl::SbGlasGruppeAendernClick);
    connect(SbGlasGruppeLoeschen, &QToolButton::clicked, this, &TFrameGlasauswahl::SbGlasGruppeLoeschenClick);
    connect(CbGlasgruppen, &QComboBox::textActivated, this, &TFrameGlasauswahl::CbGlasgruppenChange);
    for (int n = 0; n < 2; ++n) {
        connect(fListen[n], &TFrameGlaeservergleichsliste::selectionChanged, this, &TFrameGlasauswahl::SetButtons);
        // Delete in a list removes its selected entry through ListeEntfernen, which counts lists
        // from 1.
        connect(fListen[n], &TFrameGlaeservergleichsliste::deleteKeyPressed, this, [this, n]() { ListeEntfernen(n + 1); });
    }
    connect(&fModel, &LensSelectionModel::changed, this, &TFrameGlasauswahl::UpdateFromModel);
    connect(&fModel, &LensSelectionModel::calcParamsChanged, this, &TFrameGlasauswahl::UpdateCalcParams);
}

void TFrameGlasauswahl::DoCreate()
{
    // Set first so SetLanguage and CalcAll, which return early on an unfilled frame, run here, and
    // so EnsureFilled in CbGlasgruppenChange does not start DoCreate again.
    fFilled = true;
    SetLanguage();
    fModel.Initialise();
    // The group list is reloaded and the Standard group loaded into the first list; the controls
    // then follow the initialised model.
    LoadGlasgruppen(kStandard);
    CbGlasgruppenChange(kStandard);
    UpdateFromModel();
}

void TFrameGlasauswahl::SetLanguage()
{
    // An unfilled frame takes the language when it fills.
    if (!fFilled)
        return;
    for (QLabel* l : fCaptionLabels)
        l->setText(ViewerText(T(l->property("textItem").toInt())) + l->property("suffix").toString());
    BtnRuecksetzen->setText(ViewerText(T::vyn6Vl_GAW_AlleEingabenZuruecksetzen));
    // The type names depend on the language; the guard keeps the refill from setting the model's
    // type.
    fUpdating = true;
    SetItems(CbTyp, fModel.TypNamen(), fModel.Typ());
    fUpdating = false;
}

void TFrameGlasauswahl::CalcAll()
{
    // An unfilled frame calculates when it fills.
    if (!fFilled)
        return;
    // The model's prices are recalculated, then both lists get the new parameters and price all
    // their entries again.
    fModel.CalcGlasAuswahlPreise();
    UpdateCalcParams();
}

TFrameGlaeservergleichsliste* TFrameGlasauswahl::FrameGlaeservergleichsliste(int aIndex) const
{
    // Fills first so the lists hold the model's data; only 1 and 2 are accepted, anything else
    // raises EkvException.
    const_cast<TFrameGlasauswahl*>(this)->EnsureFilled();
    if (aIndex != 1 && aIndex != 2)
        throw EkvException(QStringLiteral("TFrameGlasauswahl.FrameGlaeservergleichsliste -> aIndex ausserhalb:")
                           + QString::number(aIndex));
    return fListen[size_t(aIndex - 1)];
}

void TFrameGlasauswahl::UpdateCalcParams()
{
    // Both lists get the same parameters, and each prices all of its entries again.
    const TGlaeservergleichsListeCalcParams p = fModel.CalcParams();
    for (TFrameGlaeservergleichsliste* l : fListen)
        l->SetCalcParams(p);
}

void TFrameGlasauswahl::UpdateFromModel()
{
    // The guard covers every control write below; SetButtons runs only after it is cleared.
    fUpdating = true;
    for (int s = 0; s < 2; ++s) {
        const LensSelectionSideState& d = fModel.Side(LensSelectionSide(s));
        // A focused edit is left alone so the value being typed survives the model update that the
        // typing itself started.
        if (!EdSph[s]->Focused())
            EdSph[s]->SetValue(d.Sph);
        if (!EdCyl[s]->Focused())
            EdCyl[s]->SetValue(d.Cyl);
        if (!EdAdd[s]->Focused())
            EdAdd[s]->SetValue(d.Add);
        if (!EdMinDm[s]->hasFocus())
            EdMinDm[s]->SetValue(d.MinDm);
        ChkGlasVorhanden[s]->setChecked(d.GlasVorhanden);
        // The diameter and price controls are hidden for a side without a lens; the prescription
        // edits stay.
        SetItems(CbDM[s], d.Durchmesser, d.DurchmesserText());
        CbDM[s]->setVisible(d.GlasVorhanden);
        for (int p = 0; p < LensSelectionPriceCount; ++p) {
            if (!EdPreis[s][p]->hasFocus())
                SetText(EdPreis[s][p], Money(d.Preise[size_t(p)]));
            EdPreis[s][p]->setVisible(d.GlasVorhanden);
        }
    }
    SetItems(CbTyp, fModel.TypNamen(), fModel.Typ());
    SetItems(CbGlas, fModel.GlasNamen(), fModel.GlasName());
    // Hidden when there is only one price field.
    SetItems(CbPreisZuordnungsname, fModel.PreisfeldNamen(), fModel.Preisfeld());
    CbPreisZuordnungsname->setVisible(fModel.PreisfeldNamen().size() > 1);
    if (!EdGlasEDV->hasFocus())
        SetText(EdGlasEDV, fModel.GlasEdv());
    for (int i = 0; i < LensSelectionCoatingCount; ++i) {
        const LensSelectionCoatingState& c = fModel.Coating(LensSelectionCoating(i));
        SetItems(CbCoating[i], c.Namen, c.Name);
        if (!EdCoatingEdv[i]->hasFocus())
            SetText(EdCoatingEdv[i], c.Code);
        TkvErrorColor::SetEC(CbCoating[i], c.Fehler, ctError);
    }
    if (!EdPreisFassung->hasFocus())
        SetText(EdPreisFassung, Money(fModel.Fassungspreis()));
    if (!EdPreisSonstiges->hasFocus())
        SetText(EdPreisSonstiges, Money(fModel.SonstigesPreis()));
    LabPreisR->setText(Money(fModel.SummeRechts()));
    LabPreisL->setText(Money(fModel.SummeLinks()));
    LabPreisRL->setText(Money(fModel.SummeRL()));
    LabPreisSumme->setText(Money(fModel.SummeGesamt()));
    LabInfo->setText(fModel.Info());
    fUpdating = false;
    SetButtons();
}

void TFrameGlasauswahl::SetButtons()
{
    const bool l1 = fListen[0]->ItemIsSelected();
    const bool l2 = fListen[1]->ItemIsSelected();
    SbGlasKopieren1VonListe->setEnabled(l1);
    SbGlasKopieren1Nach2->setEnabled(l1);
    SbGlasKopieren2VonListe->setEnabled(l2);
    SbGlasKopieren2Nach1->setEnabled(l2);
    // Copying into a list needs a lens code in the model.
    const bool lCode = !fModel.GlasEdv().isEmpty();
    SbGlasKopieren1ZurListe->setEnabled(lCode);
    SbGlasKopieren2ZurListe->setEnabled(lCode);
    // The Standard group, in any case, can neither be renamed nor deleted.
    const bool lNotStandard = CbGlasgruppen->currentText().compare(kStandard, Qt::CaseInsensitive) != 0;
    SbGlasGruppeAendern->setEnabled(lNotStandard);
    SbGlasGruppeLoeschen->setEnabled(lNotStandard);
}

QString TFrameGlasauswahl::Glasgruppe() const
{
    const_cast<TFrameGlasauswahl*>(this)->EnsureFilled();
    return CbGlasgruppen->currentText();
}

void TFrameGlasauswahl::SaveGlasgruppe()
{
    // Only the first list is stored, under the name in the group box; an empty name stores
    // nothing.
    if (Glasgruppe().isEmpty())
        return;
    const TGlaeservergleichslisteBasisDataList lData = fListen[0]->GlaeservergleichslisteData();
    fIni.SaveGlasgruppe(Glasgruppe(), &lData);
}

void TFrameGlasauswahl::LoadGlasgruppen(const QString& aSelect)
{
    QStringList lNames;
    fIni.GlasgruppenToStrings(lNames);
    // Example: ini groups "b", "STANDARD" and "A" give Standard, A, b; any spelling of Standard is
    // dropped and the one Standard put first.
    lNames.sort(Qt::CaseInsensitive);
    lNames.removeIf([](const QString& n) { return n.compare(kStandard, Qt::CaseInsensitive) == 0; });
    lNames.prepend(kStandard);
    // Signals stay blocked while refilling; the callers load the chosen group into the first list
    // themselves.
    const QSignalBlocker b(CbGlasgruppen);
    CbGlasgruppen->clear();
    CbGlasgruppen->addItems(lNames);
    // The lookup is case-sensitive; a name not found is shown as edit text only.
    const int i = lNames.indexOf(aSelect);
    if (i >= 0)
        CbGlasgruppen->setCurrentIndex(i);
    else
        CbGlasgruppen->setEditText(aSelect);
}

void TFrameGlasauswahl::CbGlasgruppenChange(const QString& aName)
{
    EnsureFilled();
    TGlaeservergleichslisteBasisDataList lData;
    fIni.LoadGlasgruppe(aName, &lData);
    // The parameters are set before the data so the new entries are priced with the model's
    // current prescription.
    fListen[0]->SetCalcParams(fModel.CalcParams());
    fListen[0]->SetGlaeservergleichslisteData(lData);
    SetButtons();
}

void TFrameGlasauswahl::SbGlasKopierenZurListeClick(int aListe)
{
    EnsureFilled();
    TFrameGlaeservergleichsliste* l = FrameGlaeservergleichsliste(aListe);
    // The model's current codes become a new selected entry, then the first list is saved as the
    // group, whichever list was given.
    l->AddItem(fModel.BasisData(), true);
    SaveGlasgruppe();
    SetButtons();
}

void TFrameGlasauswahl::SbGlasKopierenVonListeClick(int aListe)
{
    EnsureFilled();
    TFrameGlaeservergleichsliste* l = FrameGlaeservergleichsliste(aListe);
    if (!l->ItemIsSelected())
        return;
    // The model takes over the codes of the selected entry.
    fModel.ApplyBasisData(l->GetSelectedItem());
}

void TFrameGlasauswahl::SbGlasKopieren2Nach1Click()
{
    EnsureFilled();
    if (!fListen[1]->ItemIsSelected())
        return;
    // Copying into the first list changes the group, so it is saved; copying into the second one
    // below saves nothing.
    fListen[0]->AddItem(fListen[1]->GetSelectedItem(), true);
    SaveGlasgruppe();
}

void TFrameGlasauswahl::SbGlasKopieren1Nach2Click()
{
    EnsureFilled();
    if (!fListen[0]->ItemIsSelected())
        return;
    fListen[1]->AddItem(fListen[0]->GetSelectedItem(), true);
}

void TFrameGlasauswahl::ListeEntfernen(int aListe)
{
    EnsureFilled();
    TFrameGlaeservergleichsliste* l = FrameGlaeservergleichsliste(aListe);
    if (!l->ItemIsSelected())
        return;
    // Removing from the first list changes the stored group, so it asks first; entries of the
    // second list go without asking.
    if (aListe == 1) {
        if (YesNoMessageBox(this, QStringLiteral("Möchten Sie das markierte Glas wirklich aus der Glasgruppe ")
                                      + Glasgruppe() + QStringLiteral(" entfernen"))
            != kvMrYes)
            return;
        l->DeleteSelectedItem();
        SaveGlasgruppe();
    } else {
        l->DeleteSelectedItem();
    }
    SetButtons();
}

void TFrameGlasauswahl::SbGlasGruppeNeuClick()
{
    EnsureFilled();
    QString lName;
    // Cancel or a blank name ends here; a name that already has an ini section, or Standard in any
    // case, is refused.
    if (!InputTextButtons(300, QStringLiteral("Bitte geben Sie einen Gruppennamen ein."), QStringLiteral("OK"), lName,
                          QStringLiteral("Abbruch"))
        || lName.trimmed().isEmpty())
        return;
    if (!fIni.IniSectionFromGruppenName(lName).isEmpty()
        || lName.compare(kStandard, Qt::CaseInsensitive) == 0) {
        InfoMessageBox(this, QStringLiteral(
                                 "Diesen Gruppennamen gibt es schon. Bitte geben Sie einen Anderen Namen ein."));
        return;
    }
    // A new group starts empty in the ini and becomes the current group, which empties the first
    // list.
    const TGlaeservergleichslisteBasisDataList lEmpty;
    fIni.SaveGlasgruppe(lName, &lEmpty);
    LoadGlasgruppen(lName);
    CbGlasgruppenChange(lName);
}

void TFrameGlasauswahl::SbGlasGruppeAendernClick()
{
    EnsureFilled();
    const QString lOld = Glasgruppe();
    QString lName = lOld;
    if (!InputTextButtons(300, QStringLiteral("Bitte geben Sie einen neuen Gruppennamen ein."), QStringLiteral("OK"),
                          lName, QStringLiteral("Abbruch"))
        || lName.trimmed().isEmpty())
        return;
    // Only a name that differs case-insensitively is checked for clashes and removes the old
    // group; a change of case alone saves under the new spelling.
    const bool lOther = lName.compare(lOld, Qt::CaseInsensitive) != 0;
    if (lOther && (!fIni.IniSectionFromGruppenName(lName).isEmpty()
                   || lName.compare(kStandard, Qt::CaseInsensitive) == 0)) {
        InfoMessageBox(this, QStringLiteral(
                                 "Diesen Gruppennamen gibt es schon. Bitte geben Sie einen Anderen Namen ein."));
        return;
    }
    // The first list is saved under the new name before the old group is deleted, so its entries
    // carry over.
    const TGlaeservergleichslisteBasisDataList lData = fListen[0]->GlaeservergleichslisteData();
    fIni.SaveGlasgruppe(lName, &lData);
    if (lOther)
        fIni.DeleteGlasgruppe(lOld);
    LoadGlasgruppen(lName);
    CbGlasgruppenChange(lName);
}

void TFrameGlasauswahl::SbGlasGruppeLoeschenClick()
{
    EnsureFilled();
    const QString lName = Glasgruppe();
    if (YesNoMessageBox(this, QStringLiteral("Möchten Sie die Glasgruppe \"") + lName
                                  + QStringLiteral(" wirklich löschen?"))
        != kvMrYes)
        return;
    // After deleting, the Standard group is loaded into the first list.
    fIni.DeleteGlasgruppe(lName);
    LoadGlasgruppen(kStandard);
    CbGlasgruppenChange(kStandard);
}

void TFrameGlasauswahl::BtnRuecksetzenClick()
{
    EnsureFilled();
    if (YesNoMessageBox(this, ViewerText(T::vyn6Vl_GAW_SollenAlleEingabenZurueckgesetztWerden)) != kvMrYes)
        return;
    // The model is reset; the lists' frame and other prices are set to 0 here since each list
    // keeps its own copy.
    fModel.Reset();
    for (TFrameGlaeservergleichsliste* l : fListen) {
        l->SetFassungspreis(0);
        l->SetSonstigesPreis(0);
    }
}
