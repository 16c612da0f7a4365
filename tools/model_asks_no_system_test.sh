#!/usr/bin/env bash
# Checks that the model's library asks the system nothing: of the symbols
# it takes from elsewhere, no function of the C library beyond memory and
# the C++ runtime, and none of dates/ that reads the system's clock or
# zone. The zone and the clock reach the model from its callers.
# Usage: model_asks_no_system_test.sh <nm> <libtaktuhr_tariff.a>
set -eu
nm=$1 library=$2

# The functions of dates/ that ask the system (clock.h, zone_rules.h,
# local_date_time.h).
asks_system='^dates::(LocalReading|SystemClock|ZoneRules|LocalDateTimeAt|ShownTwice)\b|^dates::PointInTime\(dates::LocalDateTime const&\)$'
# What any compiled C++ takes from its runtime, the sanitizers included.
runtime='^(std::|operator (new|delete)|vtable for |typeinfo for |_Unwind_|__cxa_|__gxx_|__dso_handle$|__libc_single_threaded$|__stack_chk_|__assert_fail$|abort$|(__)?mem(cpy|move|set|cmp|chr)(_chk)?$|__(a|ub|l|t)san|__sanitizer)'
# The libraries the model may link: its own, the dates and the text below.
own='^(tariff|dates|text|base)::'

symbols=$("$nm" -C --undefined-only "$library" | sed -n 's/^ *U //p' | sort -u)
[ -n "$symbols" ] || { echo "no symbols read from $library" >&2; exit 1; }
bad=$( (printf '%s\n' "$symbols" | grep -Ev "$runtime" | grep -Ev "$own"
        printf '%s\n' "$symbols" | grep -E "$asks_system") || true)
if [ -n "$bad" ]; then
  echo "$library asks the system:" >&2
  printf '%s\n' "$bad" | sed 's/^/  /' >&2
  exit 1
fi
