// Designs the catalogue of a generated container: the record that the member
// writer turns into lines. Lenses and coatings are made by their own parts;
// here the head, the combination rules, information texts, order options,
// product groups, code substitutions and price-list change notes.
#include "rm2_generator/rm2_generator.h"

#include "base/conversions.h"
#include "base/date_tools.h"
#include "base/exceptions.h"
#include "rm2_generator/rm2_catalogue_parts.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace rm2gen;

namespace {

// Builds one record in steps. FCatalogue holds a reference to FRecord and works on it; the lens
// and coating parts write through it, and later steps read what earlier steps put into
// FCatalogue.Record.
class CatalogueBuilder {
public:
    explicit CatalogueBuilder(const Rm2GeneratorOptions& aOptions)
        : FRecord(), FCatalogue(aOptions, FRecord)
    {
        // The finished record carries the options it was generated from.
        FRecord.Options = aOptions;
    }

    // The order matters. Rules, information, order options, product groups and code substitutions
    // all read the lenses and coatings that the three Make* calls before them create. The
    // price-list notes check the code substitutions, so they come last. Each step builds its
    // Rm2Random from the seed and its own part tag rather than sharing one generator.
    Rm2GeneratedRecord Build()
    {
        MakeHead();
        MakeCoatings(FCatalogue);
        MakeLenses(FCatalogue);
        MakeCoatingPrices(FCatalogue);
        MakeRules();
        MakeInformation();
        MakeOrderOptions();
        MakeProductgroups();
        MakeCodeSubstitutions();
        MakePricelistChanges();
        // The record is moved out, so Build is meant to be called once per builder.
        return std::move(FRecord);
    }

private:
    // Renders a rule as its container line for the chosen version. The rules step uses that line
    // both as its duplicate key and as its sort key.
    QString LineOf(const TRm2DataCombination& aRule) const
    {
        return vynxRm2CombinationLine(FCatalogue.Options.Version, aRule);
    }

    // ---------------------------------------------------------------- head
    void MakeHead()
    {
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pHead);
        TRm2DataHead& h = FCatalogue.Record.Head;
        h.Version = Vyn6Rm2VersionStr(FCatalogue.Options.Version);
        h.SoftwareID = u"LPL rm2gen 1"_s;
        h.Comment = u"Testdaten, erzeugt mit Startwert "_s + QString::number(FCatalogue.Options.Seed);
        QString uid;
        // Four 32-bit draws, each written as 8 zero-padded upper-case hex digits, make a
        // 32-character identifier. For example, a draw of 0x1a2b gives "00001A2B".
        for (int i = 0; i < 4; ++i)
            uid += QStringLiteral("%1").arg(quint32(rnd.Next()), 8, 16, QLatin1Char('0')).toUpper();
        h.uidmanufacturer = uid;
        h.GueltigAb = FCatalogue.ValidFrom;
        // Valid until the day before the same date one year after the start date.
        h.GueltigBis = QDateToDateTime(FCatalogue.Options.GueltigAb.addYears(1).addDays(-1));
        h.Land = FCatalogue.Options.Land;
        h.SprachVersion = FCatalogue.Options.Sprachversion;
        h.HerstellerCode = FCatalogue.Options.HerstellerCode;
        h.HerstellerSubCode = FCatalogue.Options.HerstellerSubCode;
        h.Herstellername = FCatalogue.Options.Herstellername;
        h.HerstellerSubname = u"Vertrieb "_s + FCatalogue.Options.Land;
        h.Strasse = u"Linsenweg 12"_s;
        h.PLZ = u"12345"_s;
        h.Ort = u"Glashausen"_s;
        h.PlzPf = u"12340"_s;
        h.Postfach = u"Postfach 10 20 30"_s;
        h.TelefonZentrale = u"+49 123 4567-0"_s;
        h.FaxZentrale = u"+49 123 4567-99"_s;
        h.TelefonBestellannahme = u"+49 123 4567-10"_s;
        h.FaxBestellannahme = u"+49 123 4567-19"_s;
        h.HerstellerMailTo = u"bestellung@example.com"_s;
        h.HerstellerUrl = u"https://www.example.com"_s;
        h.PreisdefinitionCylinderPlus = FCatalogue.Options.PreisdefinitionCylinderPlus;
        h.ZB = kZB;
        h.ZG1 = kZG1;
        h.ZG2 = kZG2;
        h.PG1 = kPG[0];
        h.PG2 = kPG[1];
        h.PG3 = kPG[2];
        h.PG4 = kPG[3];
        h.PG5 = kPG[4];
        h.WaehrungVorKomma = u"Euro"_s;
        h.WaehrungnachKomma = u"Cent"_s;
        h.PriceFieldDecimals = FCatalogue.Options.PriceFieldDecimals;
        h.Preisfeldtyp = FCatalogue.Options.Preisfeldtyp;
        // Only the five price fields of the "other" purchase or sale types get a label here.
        // Fields of every other type keep the label they already have.
        for (std::size_t i = 0; i < 5; ++i) {
            if (h.Preisfeldtyp[i] == pftSonstigEk)
                h.PreisfeldBezeichnung[i] = u"Aktionspreis EK"_s;
            else if (h.Preisfeldtyp[i] == pftSonstigVk)
                h.PreisfeldBezeichnung[i] = u"Aktionspreis VK"_s;
        }
        h.Zeichensatz = 1;
        h.XfdfPdfFilename = u"Preisliste.pdf"_s;
        h.XfdfFilename = u"Preisliste.xfdf"_s;
    }

    // --------------------------------------------------------------- rules
    void MakeRules()
    {
        // The stream is opened before the early return.
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pRules);
        // No rules are made when there are no lenses or when none are requested.
        if (FCatalogue.Record.Lenses.empty() || FCatalogue.Options.CombinationRules <= 0)
            return;
        const QStringList ar = FCatalogue.CoatingCodes({ckAR});
        const QStringList hard = FCatalogue.CoatingCodes({ckHard});
        const QStringList tints = FCatalogue.CoatingCodes({ckTint, ckMirror, ckPhoto, ckPolar});
        const QStringList services = FCatalogue.CoatingCodes({ckService});
        // The codes of all non-built-in coatings. pick falls back to this list, and without any
        // such coating no rule can name a coating, so none are made.
        QStringList any;
        for (const Rm2GeneratedCoating& c : FCatalogue.Record.Coatings)
            if (!c.Builtin)
                any.append(c.Code());
        if (any.isEmpty())
            return;
        // An empty kind list falls back to any. This way each rule still gets a coating code, just
        // not one of the intended kind.
        auto pick = [&](const QStringList& aList) {
            const QStringList& l = aList.isEmpty() ? any : aList;
            return l.at(rnd.Index(l.size()));
        };
        auto lensCode = [&]() {
            return FCatalogue.Record.Lenses[std::size_t(rnd.Index(qsizetype(FCatalogue.Record.Lenses.size())))].Code();
        };
        // Returns a random colour code of the coating, or an empty code when the coating is
        // unknown or has no colours.
        auto colourOf = [&](const QString& aCoating) {
            const Rm2GeneratedCoating* c = FCatalogue.Record.Coating(aCoating);
            if (c == nullptr || c->Colours.isEmpty())
                return QString();
            return c->Colours.at(rnd.Index(c->Colours.size())).EDVCodeColor;
        };
        QSet<QString> seen;
        // Caps the tries at 20 per requested rule plus 100. For example, 5000 rules allow 100100
        // tries. Duplicates are skipped, so the loop can end with fewer rules than requested.
        const int attempts = FCatalogue.Options.CombinationRules * 20 + 100;
        for (int a = 0; a < attempts && FCatalogue.Record.Rules.size() < FCatalogue.Options.CombinationRules; ++a) {
            TRm2DataCombination r;
            r.Lieferbarkeit = koLieferbar;
            // The ten weights add up to 100, so each is a percentage. Case 0 (lens with
            // anti-reflection coating) is drawn about 35 times in 100, and index 9 lands in
            // default.
            switch (rnd.Weighted({35, 12, 12, 10, 3, 5, 5, 10, 3, 5})) {
            case 0: r.EDVCode = lensCode(); r.EdvCodeSchicht1 = pick(ar); break;
            case 1:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(hard);
                r.EdvCodeSchicht2 = pick(ar);
                break;
            case 2:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(tints);
                r.EdvCodeFarbe = colourOf(r.EdvCodeSchicht1);
                break;
            case 3:
                // Keeps the first four characters of a lens code and fills the rest with '*'. The
                // rule then covers that whole family of codes, here as not deliverable with the
                // coating.
                r.EDVCode = lensCode().left(4) + u"**"_s;
                r.EdvCodeSchicht1 = pick(any);
                r.Lieferbarkeit = koNichtLieferbar;
                break;
            case 4:
                r.EDVCode = u"*S****"_s;
                r.EdvCodeSchicht1 = pick(hard);
                r.Lieferbarkeit = koNichtLieferbar;
                break;
            case 5:
                r.EDVCode = u"******"_s;
                r.EdvCodeSchicht1 = pick(services);
                break;
            case 6:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(ar);
                r.Lieferbarkeit = koNurLieferbar;
                break;
            case 7:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(ar);
                r.EdvCodeSchicht2 = pick(tints);
                r.EdvCodeFarbe = u"***"_s;
                break;
            case 8:
                r.EDVCode = u"******"_s;
                r.EdvCodeSchicht1 = pick(tints);
                r.EdvCodeFarbe = colourOf(r.EdvCodeSchicht1);
                r.Lieferbarkeit = koNichtLieferbar;
                break;
            default:
                r.EDVCode = lensCode();
                r.EdvCodeSchicht1 = pick(ar);
                r.EdvCodeSchicht2 = pick(hard);
                r.EdvCodeSchicht3 = pick(tints);
                r.EdvCodeFarbe = colourOf(r.EdvCodeSchicht3);
                break;
            }
            // The key is upper-cased, so two rules whose lines differ only in letter case count as
            // duplicates.
            const QString key = LineOf(r).toUpper();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            FCatalogue.Record.Rules.append(r);
        }
        // Sorting by the rendered line makes the rule order depend only on the content, not on the
        // order in which the rules were drawn.
        SortByLine(FCatalogue.Record.Rules, [&](const TRm2DataCombination& r) { return LineOf(r); });
    }

    // --------------------------------------------------------- information
    void MakeInformation()
    {
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pInformation);
        // Adds one record per text line, numbered from 1, and cuts each line to 250 characters.
        auto add = [&](int aTyp, const QString& aCode, Tvyn6InformationFieldType aInfo,
                       const QStringList& aLines) {
            for (int i = 0; i < aLines.size(); ++i) {
                TRm2DataInformation in;
                in.ProduktTypGlasBesch = aTyp;
                in.EDVCode = aCode;
                in.InfotypNr = aInfo;
                in.ZeilenNr = i + 1;
                in.InfoZeile = aLines.at(i).left(250);
                FCatalogue.Record.Information.append(in);
            }
        };
        for (const Rm2GeneratedLens& l : FCatalogue.Record.Lenses) {
            const TRm2DataLensType& t = l.Type;
            // About 35% of lenses get a technical description with their diameters. "hart
            // beschichtet" is added for any hardness value other than hasNein.
            if (rnd.Percent(35)) {
                QStringList dms;
                for (const Tvyn6Durchmesser& d : l.Diameters)
                    dms.append(d.AsString());
                add(0, l.Code(), iftTechnischeProduktbeschreibung,
                    {t.Bezeichnung + u", Brechungsindex "_s + FloatToDataText(false, t.Brechungsindex)
                         + (t.Hart != hasNein ? u", hart beschichtet."_s : u"."_s),
                     u"Lieferbar in den Durchmessern "_s + dms.join(u", "_s) + u" mm."_s});
            }
            // The marketing text is offered only to multifocal lenses, about 40% of them.
            if (IsMultifocal(t.EinMehrstaerken) && rnd.Percent(40))
                add(0, l.Code(), iftMarketingBeschreibung,
                    {u"Breite Sehbereiche und sanfte Übergänge für den ganzen Tag."_s});
            if (rnd.Percent(5))
                add(0, l.Code(), iftUrlImage,
                    {u"https://www.example.com/produkte/"_s + l.Code().toLower() + u".jpg"_s});
            if (rnd.Percent(5))
                add(0, l.Code(), iftLieferhinweise, {u"Lieferzeit ca. 5 Arbeitstage."_s});
        }
        // Built-in coatings never get an information text.
        for (const Rm2GeneratedCoating& c : FCatalogue.Record.Coatings)
            if (!c.Builtin && rnd.Percent(40))
                add(1, c.Code(), iftTechnischeProduktbeschreibung,
                    {c.Options.Bezeichnung + u": "_s + c.Options.Gruppenbezeichnung
                     + u", für alle Glastypen der Materialliste."_s});
    }

    // ------------------------------------------------------- order options
    void MakeOrderOptions()
    {
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pOrderOptions);
        // One field type's allowed range and step, with the manufacturer's short and long names.
        struct RangeInfo {
            TvynxOrderOptionsFeldTypEnum Typ;
            double Min, Max, Step;
            const char* Short;
            const char* Long;
        };
        static const RangeInfo kRanges[] = {
            {ooftEinzelPD, 25, 40, 0.5, "PD mono", "Pupillendistanz monokular"},
            {ooftEinschleifhoehe, 14, 32, 0.5, "Einschleifhöhe", "Einschleifhöhe über Scheibentiefstpunkt"},
            {ooftHSARefraktion, 8, 20, 0.5, "HSA", "Hornhautscheitelabstand der Refraktion"},
            {ooftFassungsvorneigungGrad, 0, 20, 1, "Vorneigung", "Fassungsvorneigung in Grad"},
            {ooftFassungsscheibenwinkel, 0, 30, 1, "FSW", "Fassungsscheibenwinkel"},
            {ooftBoxBreite, 30, 70, 0.1, "Boxbreite", "Scheibenbreite nach Boxsystem"},
            {ooftBoxHoehe, 20, 60, 0.1, "Boxhöhe", "Scheibenhöhe nach Boxsystem"},
            {ooftAZG, 10, 30, 0.1, "AZG", "Abstand zwischen den Gläsern"},
            {ooftProgressionslaenge, 14, 18, 1, "Progression", "Progressionslänge"},
            {ooftPupillendurchmesser, 2, 8, 0.5, "Pupille", "Pupillendurchmesser"},
            {ooftHorizontaleDezentration, -5, 5, 0.5, "Dez. horiz.", "Horizontale Dezentration"},
        };
        // Linear lookup in kRanges. Returns nullptr for field types that have no entry there.
        auto info = [&](TvynxOrderOptionsFeldTypEnum aTyp) -> const RangeInfo* {
            for (const RangeInfo& r : kRanges)
                if (r.Typ == aTyp)
                    return &r;
            return nullptr;
        };
        // Every call adds an order option. A range record is added only for lenses (product 0)
        // whose field type has an entry in kRanges. Coating options, such as horizontal
        // decentration, get no range even though kRanges lists it.
        auto add = [&](int aProdukt, const QString& aCode, TvynxOrderOptionsFeldTypEnum aTyp,
                       int aPrio) {
            TRm2DataOrderOptions o;
            o.ProduktTypGlasBesch = aProdukt;
            o.EDVCode = aCode;
            o.FeldTyp = aTyp;
            o.Prioritaet = aPrio;
            FCatalogue.Record.OrderOptions.append(o);
            const RangeInfo* r = info(aTyp);
            if (aProdukt == 0 && r != nullptr) {
                TRm2DataOrderOptionsRange rg;
                rg.ProduktTypGlasBesch = 0;
                rg.EDVCode = aCode;
                rg.FeldTyp = aTyp;
                rg.Min = r->Min;
                rg.Max = r->Max;
                rg.Stufe = r->Step;
                FCatalogue.Record.OrderOptionsRanges.append(rg);
            }
        };
        for (const Rm2GeneratedLens& l : FCatalogue.Record.Lenses) {
            const Tvyn6Einmehrstaerken typ = l.Type.EinMehrstaerken;
            // Designs.value returns an empty string for a lens without a design, so such a lens
            // counts as not individual.
            const bool individual = FCatalogue.Designs.value(l.Code()) == u"Individual"_s;
            // Progressive and office lenses get PD and fitting height at priority 5, or 6 for
            // individual designs. The three fitting values get 8, or 6 for individual designs.
            // Only individual designs get the box sizes, AZG, progression length and pupil size.
            if (typ == emGleitsicht || typ == emOffice) {
                const int must = individual ? 6 : 5;
                add(0, l.Code(), ooftEinzelPD, must);
                add(0, l.Code(), ooftEinschleifhoehe, must);
                add(0, l.Code(), ooftHSARefraktion, individual ? 6 : 8);
                add(0, l.Code(), ooftFassungsvorneigungGrad, individual ? 6 : 8);
                add(0, l.Code(), ooftFassungsscheibenwinkel, individual ? 6 : 8);
                if (individual) {
                    add(0, l.Code(), ooftBoxBreite, 6);
                    add(0, l.Code(), ooftBoxHoehe, 6);
                    add(0, l.Code(), ooftAZG, 6);
                    add(0, l.Code(), ooftProgressionslaenge, 8);
                    add(0, l.Code(), ooftPupillendurchmesser, 8);
                }
            } else if (typ == emBifo || typ == emTrifo) {
                add(0, l.Code(), ooftEinzelPD, 5);
                add(0, l.Code(), ooftEinschleifhoehe, 5);
            } else if (rnd.Percent(25)) {
                add(0, l.Code(), ooftEinzelPD, 1);
            }
        }
        for (std::size_t i = 0; i < FCatalogue.Record.Coatings.size(); ++i) {
            const Rm2GeneratedCoating& c = FCatalogue.Record.Coatings[i];
            if (c.Options.Dezentration)
                add(1, c.Code(), ooftHorizontaleDezentration, 1);
        }
        // Names of every field type, the manufacturer's own for those it uses.
        for (int i = 0; i < TvynxOrderOptionsFeldTypCount; ++i) {
            TRm2DataOrderOptionsNames n;
            n.FeldTyp = TvynxOrderOptionsFeldTypEnum(i);
            if (const RangeInfo* r = info(n.FeldTyp)) {
                n.HerstellerBezeichnungKurz = S(r->Short);
                n.HerstellerBezeichnungLang = S(r->Long);
            }
            FCatalogue.Record.OrderOptionsNames.append(n);
        }
    }

    // ------------------------------------------------------ product groups
    void MakeProductgroups()
    {
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pProductgroups);
        auto add = [&](int aTyp, const QString& aCode, const QString& aGroup) {
            TRm2DataProductgroup g;
            g.ProduktTypGlasBesch = aTyp;
            g.EDVCode = aCode;
            g.ProduktgruppenName = aGroup;
            FCatalogue.Record.Productgroups.append(g);
        };
        // About 35% of lenses get a product group. Premium and Individual designs go to "Premium"
        // and sometimes also to "Komfort". Sport, tinted or polarising lenses go to "Sport und
        // Sonne", office lenses to "Arbeitsplatz", and the rest to "Standard" or "Komfort" at even
        // odds.
        for (const Rm2GeneratedLens& l : FCatalogue.Record.Lenses) {
            if (!rnd.Percent(35))
                continue;
            const QString design = FCatalogue.Designs.value(l.Code());
            const TRm2DataLensType& t = l.Type;
            if (design == u"Premium"_s || design == u"Individual"_s) {
                add(0, l.Code(), u"Premium"_s);
                if (rnd.Percent(30))
                    add(0, l.Code(), u"Komfort"_s);
            } else if (design == u"Sport"_s || t.Farbe != faKeine || t.Polarisierend) {
                add(0, l.Code(), u"Sport und Sonne"_s);
            } else if (t.EinMehrstaerken == emOffice) {
                add(0, l.Code(), u"Arbeitsplatz"_s);
            } else {
                add(0, l.Code(), rnd.Percent(50) ? u"Standard"_s : u"Komfort"_s);
            }
        }
        // About 30% of coating drafts get a group. Super anti-reflection coatings go to "Premium",
        // coatings of colour-carrying kinds to "Sport und Sonne", and all others to "Standard".
        for (std::size_t i = 0; i < FCatalogue.Drafts.size(); ++i) {
            if (!rnd.Percent(30))
                continue;
            const CoatingDraft& d = FCatalogue.Drafts[i];
            const CoatingKind kind = d.Kind;
            // Looks up the coating record by the draft's code, so it relies on that code being
            // present in Record.Coatings.
            add(1, d.Code,
                kind == ckAR && FCatalogue.Record.Coating(d.Code)->Options.Entspiegelung == etSuperET
                    ? u"Premium"_s
                    : CarriesColours(kind) ? u"Sport und Sonne"_s
                                           : u"Standard"_s);
        }
    }

    // --------------------------------------------------- code substitutions
    void MakeCodeSubstitutions()
    {
        Rm2Random rnd = Rm2Random::Stream(FCatalogue.Options.Seed, pCodeSubst);
        QSet<QString> lensCodes;
        for (const Rm2GeneratedLens& l : FCatalogue.Record.Lenses)
            lensCodes.insert(l.Code());
        QSet<QString> usedOld;
        // Each old code is substituted at most once, and later calls with the same old code are
        // dropped. Missing targets leave EdvNeu2 and EdvNeu3 empty, so at most three targets are
        // kept.
        auto add = [&](int aTyp, const QString& aOld, TVyn6CodeSubstAction aAction,
                       const QStringList& aNew) {
            if (usedOld.contains(aOld))
                return;
            usedOld.insert(aOld);
            TRm2DataCodeSubst s;
            s.ProduktTypGlasBesch = aTyp;
            s.EdvAlt = aOld;
            s.Aktion = aAction;
            s.EdvNeu1 = aNew.value(0);
            s.EdvNeu2 = aNew.value(1);
            s.EdvNeu3 = aNew.value(2);
            FCatalogue.Record.CodeSubstitutions.append(s);
        };
        // Plans at least 2 lens substitutions, plus one per 100 requested lenses. For example,
        // 1000 lenses give 10. There are none without lenses.
        const int lensCount = FCatalogue.Record.Lenses.empty() ? 0 : std::max(2, FCatalogue.Options.Lenses / 100);
        for (int k = 0; k < lensCount; ++k) {
            const QString target = FCatalogue.Record.Lenses[std::size_t(rnd.Index(qsizetype(FCatalogue.Record.Lenses.size())))].Code();
            // An old code of the same family that is not in use.
            for (int serial = kLensSerials; serial > 0; --serial) {
                const QString old = target.left(4) + Base36(serial, 2);
                if (!lensCodes.contains(old) && !usedOld.contains(old)) {
                    // About 80% replace the old code outright; the rest only suggest the target as
                    // a product.
                    add(0, old, rnd.Percent(80) ? csaCodeErsetzen : csaProduktvorschlag, {target});
                    break;
                }
            }
        }
        if (!FCatalogue.Drafts.empty()) {
            // One coating substitution per 40 drafts, and at least one. For example, 300 drafts
            // give 7.
            const int n = std::max(1, int(FCatalogue.Drafts.size()) / 40);
            for (int k = 0; k < n; ++k) {
                const std::size_t i = std::size_t(rnd.Index(qsizetype(FCatalogue.Drafts.size())));
                QStringList targets = {FCatalogue.Drafts[i].Code};
                // Extra targets that repeat one already chosen are dropped, so the list can be
                // shorter than drawn.
                const int extra = rnd.Range(0, 2);
                for (int e = 0; e < extra; ++e) {
                    const QString more =
                        FCatalogue.Drafts[std::size_t(rnd.Index(qsizetype(FCatalogue.Drafts.size())))].Code;
                    if (!targets.contains(more))
                        targets.append(more);
                }
                // The old code is the first target's first character, then '9', then k+1 as four
                // digits. For example, k = 0 with a target starting 'A' gives "A90001".
                const QString old = targets.first().left(1) + u'9' + IntToZeroPaddedText(k + 1, 4);
                add(1, old, rnd.Percent(80) ? csaCodeErsetzen : csaProduktvorschlag, targets);
            }
        }
        // Collects the distinct colour codes in coating order.
        QStringList colours;
        for (const Rm2GeneratedCoating& c : FCatalogue.Record.Coatings)
            for (const TRm2DataoptionsColor& col : c.Colours)
                if (!colours.contains(col.EDVCodeColor))
                    colours.append(col.EDVCodeColor);
        if (!colours.isEmpty()) {
            // One colour substitution per 60 colours, and at least one. The old code is the
            // target's first two characters plus '0'. Two targets that share that prefix produce
            // one old code, and add drops the second.
            const int n = std::max(1, int(colours.size()) / 60);
            for (int k = 0; k < n; ++k) {
                const QString target = colours.at(rnd.Index(colours.size()));
                add(2, target.left(2) + u'0', csaCodeErsetzen, {target});
            }
        }
        // Sorted by the formatted line for the chosen version, like the rules.
        SortByLine(FCatalogue.Record.CodeSubstitutions, [&](const TRm2DataCodeSubst& s) {
            return Rm2FormatFields(s, TRm2DataCodeSubst::Layout(), {FCatalogue.Options.Version});
        });
    }

    // Notes on the price list: fixed text, the name of the first anti-reflection coating if there
    // is one, and a pointer to the code substitutions only when some were made.
    void MakePricelistChanges()
    {
        // The start date is printed as day.month.year with leading zeros.
        const QString date = FCatalogue.Options.GueltigAb.toString(u"dd.MM.yyyy"_s);
        QStringList& p = FCatalogue.Record.PricelistChanges;
        p.append(u"Preisänderungen zur Preisliste gültig ab "_s + date);
        p.append(u"Einstärkengläser:"_s);
        p.append(u"- Preise unverändert"_s);
        p.append(u"Gleitsichtgläser:"_s);
        p.append(u"- Preise unverändert"_s);
        const QStringList ar = FCatalogue.CoatingCodes({ckAR});
        if (!ar.isEmpty())
            p.append(u"Entspiegelungen: neu im Programm \""_s + FCatalogue.Record.Coating(ar.first())->Options.Bezeichnung
                     + u"\""_s);
        if (!FCatalogue.Record.CodeSubstitutions.isEmpty())
            p.append(u"Ersetzte Artikel siehe Code-Umschlüsselung (Lieferung ab "_s + date + u")"_s);
    }

    // FRecord is declared before FCatalogue, so it is constructed first. The reference handed to
    // FCatalogue's constructor therefore points at a live object; swapping the two declarations
    // would break that.
    Rm2GeneratedRecord FRecord;
    Catalogue FCatalogue;
};

// Raises an exception on the first failed check. Counts must not be negative, lenses and coatings
// must stay within their limits, code, sub-code and country may have at most 3 characters, at
// least one price field must be in use, and the start date must be valid.
void CheckOptions(const Rm2GeneratorOptions& o)
{
    const QString routine = u"Rm2GenerateRecord"_s;
    if (o.Lenses < 0 || o.Coatings < 0 || o.Colours < 0 || o.CombinationRules < 0)
        RaiseKvException(routine, u"Anzahlen dürfen nicht negativ sein"_s);
    // No more lenses than distinct lens codes can be formed.
    if (o.Lenses > LensCodeCapacity())
        RaiseKvException(routine, u"zu viele Gläser: "_s + QString::number(o.Lenses));
    if (o.Coatings > kMaxCoatings)
        RaiseKvException(routine, u"zu viele Beschichtungen: "_s + QString::number(o.Coatings));
    if (o.HerstellerCode.size() > 3 || o.HerstellerSubCode.size() > 3 || o.Land.size() > 3)
        RaiseKvException(routine, u"Hersteller-Code, Sub-Code und Land haben höchstens 3 Zeichen"_s);
    if (std::all_of(o.Preisfeldtyp.begin(), o.Preisfeldtyp.end(),
                    [](Tvyn6PreisFeldTyp t) { return t == pftNichtGefuellt; }))
        RaiseKvException(routine, u"kein Preisfeld belegt"_s);
    if (!o.GueltigAb.isValid())
        RaiseKvException(routine, u"ungültiges Datum GueltigAb"_s);
}

} // namespace

// Options are checked before any building starts. Exceptions from the check or from building reach
// the caller, which in rm2gen is main's catch block.
Rm2GeneratedRecord Rm2GenerateRecord(const Rm2GeneratorOptions& aOptions)
{
    CheckOptions(aOptions);
    CatalogueBuilder builder(aOptions);
    return builder.Build();
}
