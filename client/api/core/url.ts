// URL building for the request pipeline: path placeholders and query serialisation.

export type QueryScalar = string | number | boolean;
export type QueryValue =
  | QueryScalar
  | null
  | undefined
  | readonly QueryScalar[]
  | { readonly [member: string]: QueryScalar | null | undefined };
export type QueryValues = Readonly<Record<string, QueryValue>>;
export type PathValues = Readonly<Record<string, string | number>>;

export class MissingPathValueError extends Error {
  constructor(name: string, template: string) {
    super(`no value for "{${name}}" in ${template}`);
    this.name = 'MissingPathValueError';
  }
}

export class UnsafePathValueError extends Error {
  constructor(name: string, template: string) {
    super(`"{${name}}" in ${template} may not be "." or ".."`);
    this.name = 'UnsafePathValueError';
  }
}

/**
 * Replaces every `{name}` with its percent-encoded value; a missing value is a caller bug.
 * Percent-encoding leaves "." and ".." as they are, and URL resolution would read them as
 * "this folder" and "the folder above", sending the request to another endpoint: refused.
 */
export function fillPathTemplate(template: string, values: PathValues = {}): string {
  return template.replace(/\{([^}]+)\}/g, (_, name: string) => {
    const value = values[name];
    if (value === undefined) throw new MissingPathValueError(name, template);
    const text = String(value);
    if (text === '.' || text === '..') throw new UnsafePathValueError(name, template);
    return encodeURIComponent(text);
  });
}

/**
 * Serialises query values in the order given: nulls are skipped, a list repeats its key
 * (an empty list gives nothing), an object gives `key[member]` pairs.
 */
export function serializeQuery(query: QueryValues = {}): string {
  const pairs: string[] = [];
  const add = (key: string, value: QueryScalar) => {
    pairs.push(`${encodeURIComponent(key)}=${encodeURIComponent(String(value))}`);
  };
  for (const [key, value] of Object.entries(query)) {
    if (value === null || value === undefined) continue;
    if (Array.isArray(value)) {
      for (const item of value as readonly QueryScalar[]) add(key, item);
    } else if (typeof value === 'object') {
      for (const [member, memberValue] of Object.entries(value)) {
        if (memberValue === null || memberValue === undefined) continue;
        add(`${key}[${member}]`, memberValue);
      }
    } else {
      add(key, value);
    }
  }
  return pairs.join('&');
}

export function buildUrl(baseUrl: string, path: string, pathValues?: PathValues, query?: QueryValues): string {
  const search = serializeQuery(query);
  const url = `${baseUrl}${fillPathTemplate(path, pathValues)}`;
  return search ? `${url}${url.includes('?') ? '&' : '?'}${search}` : url;
}
