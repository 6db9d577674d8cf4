// Language codes from the service (a word's language, a profile's target language) are data:
// the platform's locale functions throw on a tag they refuse ("pt_BR", "zz-ZZZZ-1",
// "constructor"). Every use of such a value as a locale goes through here, where a refused tag
// gives the plain, locale-neutral form instead of an exception.

/** The tag in its canonical form when the platform accepts it as a locale, else undefined. */
export function checkedLocale(tag: unknown): string | undefined {
  if (typeof tag !== 'string' || tag.trim() === '') return undefined;
  try {
    return Intl.getCanonicalLocales(tag)[0];
  } catch {
    return undefined;
  }
}

/** Upper case by the rules of the tag's language; plain upper case for a refused tag. */
export function upperCaseIn(text: string, tag: unknown): string {
  const locale = checkedLocale(tag);
  return locale ? text.toLocaleUpperCase(locale) : text.toUpperCase();
}

/** Lower case by the rules of the tag's language; plain lower case for a refused tag. */
export function lowerCaseIn(text: string, tag: unknown): string {
  const locale = checkedLocale(tag);
  return locale ? text.toLocaleLowerCase(locale) : text.toLowerCase();
}

/** A date formatter for the tag's language; the platform's default language for a refused tag. */
export function dateFormatIn(tag: unknown, options: Intl.DateTimeFormatOptions): Intl.DateTimeFormat {
  return new Intl.DateTimeFormat(checkedLocale(tag), options);
}

/** A collator for the tag's language; the platform's default order for a refused tag. */
export function collatorIn(tag: unknown): Intl.Collator {
  return new Intl.Collator(checkedLocale(tag));
}
