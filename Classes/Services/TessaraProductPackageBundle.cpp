/*
 * Reads a product and its quantity from one JSON object; when the text yields no object, it
 * returns false before either setter runs.
 */
#include "Classes/Services/TessaraProductPackageBundle.h"

#include "Classes/Services/TessaraJsonReader.h"
#include "Classes/Services/TessaraProduct.h"

bool TessaraProductPackageBundle::initWithJson(const char* json) {
    qe::Dictionary* object = TessaraJsonReader::parseObject(json);
    if (!object) return false;
    setProduct(TessaraJsonReader::nested<TessaraProduct>(object, "product"));
    setQuantity(TessaraJsonReader::integer(object, "qty"));
    return true;
}
