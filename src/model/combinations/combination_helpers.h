#pragma once
// Small pieces around the RM2 combination rules: the options offered for a
// lens code in the catalogue format the document prefers, a non-owning list
// of rules, and the error entries the rule checks attach to a rule.

#include "catalogue_types/address_code.h"
#include "catalogue_types/designation_sets.h"
#include "model/core/record_views.h"
#include "model/core/vynx_object.h"

#include <QList>
#include <QString>

class TStringList;

// An error of a rule at one address.
struct TKombiErrorInfo {
    TvynxAdressCodeRec Adresse;
    QString ErrorInfo;

    static TKombiErrorInfo create(const TvynxAdressCodeRec& aAdresse, const QString& aErrorInfo);
};

// The errors of a rule in the order of adding.
struct TKombiErrorInfoList {
    QList<TKombiErrorInfo> Items;

    void Add(const TvynxAdressCodeRec& aAdresse, const QString& aErrorInfo);
    void Clear() { Items.clear(); }
};

class TVynxDataCombinationHelper : public TvynxCustomHelper {
public:
    using TvynxCustomHelper::TvynxCustomHelper;

    // The codes of the options offered for the lens code at the address:
    // with an RM2 document those the root's combination rules deliver
    // (prism and cylinder surcharges included, colour codes kept); with a
    // TJ9 document, after clearing, those the lens's combination-tree
    // presets use (nothing for a lens code the lens list does not know).
    // Another preferred format raises the unhandled-case error.
    void OptionsFromLensCodeToList(TStringList& aOptionCodes, const TvynxAdressCodeRec& aAdresseCode,
                                   const QString& aLensCode) const;
};

// A non-owning list of combination rules.
class Tvyn6DataKombinationsListeSimple : public QList<const CombinationRuleView*> {
public:
    QList<Tvyn6DataRm2KombinationRec> AsRm2KombinationRecArray() const;
    // The lens codes without "*", sorted, without duplicates.
    void UsedLensCodesToStrings(TStringList& aStrings) const;
    // The rules with error information.
    int KombiErrorCount() const;
};
