#pragma once
// Reading helper of the order-option classes.

#include "model/core/vynx_object.h"

#include <initializer_list>

// At the start tag of one of the children's elements: hands the parser to
// that child (which gives it back at its end tag) and answers true.
inline bool vynxHandParserToChild(TkvXMLParser* aSender, TPartType aPartType, const QString& aElement,
                                  const QString& aAttribName, ModelXmlNode* aHolder,
                                  std::initializer_list<ModelXmlNode*> aChildren)
{
    if (aPartType != ptStartTag || !aAttribName.isEmpty())
        return false;
    for (ModelXmlNode* child : aChildren) {
        if (vynxSameTag(aElement, child->xmlTagName())) {
            child->SetXmlparser(aSender, aHolder);
            return true;
        }
    }
    return false;
}
