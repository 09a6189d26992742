#pragma once

#include "foundation/Constants.h"

// Name tables for the enumerations the world model and the game flow nest in their own classes, made from the
// same X-macro list as the enumeration (see Constants.h), so Constants::getName and tryParse work on them too.
#define TERRAMUND_OWNED_ENUM_ENTRY(name, init) std::pair<std::string_view, E>{#name, E::name},
#define TERRAMUND_OWNED_ENUM_TABLE(Owner, Name, LIST)                                                          \
    template <>                                                                                                \
    struct EnumNameTable<Owner::Name> {                                                                        \
        using E = Owner::Name;                                                                                 \
        static constexpr std::pair<std::string_view, E> members[] = {LIST(TERRAMUND_OWNED_ENUM_ENTRY)};        \
    };
