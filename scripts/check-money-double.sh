#!/usr/bin/env bash
# Keeps double out of money paths: a money field (a name holding MONEY, PRICE, BALANCE,
# CASH or PAYMENT) read or written as a floating value (AsFloat, SetAsFloat, toDouble) on
# the same line is refused. Amounts are Currency from the window to the database.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
hits=$(grep -rnE --include='*.cpp' --include='*.h' \
    '(AsFloat|SetAsFloat|toDouble)\(' \
    platform foundation contract server rules devices online payments widgets Form reports \
    shell appserver relay app |
    grep -E 'F_[A-Z_]*(MONEY|PRICE|BALANCE|CASH|PAYMENT)' || true)
if [[ -n "$hits" ]]; then
    echo "check-money-double: money read or written as a double (use AsCurrency/Currency):"
    echo "$hits"
    exit 1
fi
echo "check-money-double: no money field read as a double"
