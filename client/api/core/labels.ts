// Labels the service sends per language code. The codes are data: only the record's own
// entries count, so "constructor" or "__proto__" as a language reads as no label.

/** The label in `language`, else in English, else undefined. */
export function labelIn(labels: Readonly<Record<string, string>> | undefined, language: string): string | undefined {
  if (!labels) return undefined;
  const own = (code: string) => (Object.hasOwn(labels, code) ? labels[code] : undefined);
  return own(language) || own('en') || undefined;
}
