/*
 * Lists the registered types in two passes over the same registry, components first and then
 * assets, each name followed by its fields. A type without a factory for its kind is still listed,
 * marked as a base, since its fields are worth knowing.
 */
#include "app/TypesCommand.h"

#include "app/OptionParser.h"
#include "host/GameTypes.h"
#include "platform/Reflection.h"

int runTypesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const OptionParser parser("types");
    // A status here means that the command line already settled the outcome, so nothing is listed.
    if (const auto status = parseCommandLine(parser, args, out, err)) return *status;
    auto& registry = platform::TypeRegistry::global();
    // Has to come before names(), or the game's own types would be absent from the list.
    registerGameTypes(registry);
    for (const bool components : {true, false}) {
        out << (components ? "Component types" : "Asset types")
            << " (\"type\" in content files; the fields they take):\n";
        for (const std::string& name : registry.names()) {
            const platform::TypeInfo* info = registry.find(name);
            if (!info || info->isComponent != components) continue;
            const bool canMake = components ? static_cast<bool>(info->makeComponent)
                                            : static_cast<bool>(info->makeAsset);
            out << "  " << name << (canMake ? "" : "  (a base: not used on its own)") << '\n';
            for (const auto& field : info->fields)
                out << "      " << field.name << '\n';
        }
        out << '\n';
    }
    return 0;
}
