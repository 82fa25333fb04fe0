#include "engine/services/Translate.h"

#include <libintl.h>

namespace engine {

std::string Tr(std::string_view english) {
    // gettext("") is the catalogue's header, not a text.
    if (english.empty()) return {};
    const std::string key(english);
    return dgettext(kTextDomain, key.c_str());
}

std::string TrN(std::string_view one, std::string_view many, unsigned long n) {
    const std::string singular(one), plural(many);
    return dngettext(kTextDomain, singular.c_str(), plural.c_str(), n);
}

}  // namespace engine
