// Tables keyed by values that came from data (a language code, an exercise type, a platform):
// a plain object also answers its built-in members, so "constructor" or "toString" as a key
// would read a function. Only the table's own entries count.

/** The table's own entry for `key`, or undefined. */
export function ownEntry<V>(table: Readonly<Record<string, V>>, key: string): V | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}
