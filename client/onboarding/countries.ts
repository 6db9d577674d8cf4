import { COUNTRY_LINES } from './countryTable';

export interface Country {
  code: string;
  name: string;
  flag: string;
}

const REGIONAL_INDICATOR_A = 0x1f1e6;

/** "DE" → the two regional-indicator symbols that draw its flag. */
export function flagOf(code: string): string {
  return [...code.toUpperCase()].map((letter) => String.fromCodePoint(REGIONAL_INDICATOR_A + letter.charCodeAt(0) - 65)).join('');
}

export const COUNTRIES: readonly Country[] = COUNTRY_LINES.split('\n').map((line) => {
  const code = line.slice(0, 2);
  return { code, name: line.slice(3), flag: flagOf(code) };
});

const BY_CODE = new Map(COUNTRIES.map((country) => [country.code, country]));

export function findCountry(code: string | null | undefined): Country | undefined {
  if (!code) return undefined;
  return BY_CODE.get(code.toUpperCase());
}

/** Names that start with the query (or whose code is the query) first, then names that contain it. */
export function searchCountries(query: string): Country[] {
  const wanted = query.trim().toLowerCase();
  if (wanted === '') return [...COUNTRIES];
  const leading: Country[] = [];
  const inner: Country[] = [];
  for (const country of COUNTRIES) {
    const name = country.name.toLowerCase();
    if (name.startsWith(wanted) || country.code.toLowerCase() === wanted) leading.push(country);
    else if (name.includes(wanted)) inner.push(country);
  }
  return [...leading, ...inner];
}

/**
 * The country of a locale tag's region ("de-AT" → AT), only when the region is a country of
 * the table: numeric regions ("es-419") and unknown codes give none.
 */
export function countryOfLocale(tag: string | null | undefined): string | null {
  if (!tag) return null;
  let region: string | undefined;
  try {
    region = new Intl.Locale(tag.replace(/_/g, '-')).region;
  } catch {
    return null;
  }
  return region && findCountry(region) ? region.toUpperCase() : null;
}
