/**
 * Any value as the text an export writes for it: a text as it is, nothing for null or
 * undefined, a list or record as JSON, anything else as its own text. Never throws, so a field
 * of an unexpected type still exports.
 */
export function plainText(value: unknown): string {
  if (value === null || value === undefined) return '';
  if (typeof value === 'string') return value;
  if (typeof value === 'object') {
    try {
      return JSON.stringify(value) ?? '';
    } catch {
      return Object.prototype.toString.call(value);
    }
  }
  if (typeof value === 'number' || typeof value === 'boolean' || typeof value === 'bigint') return String(value);
  if (typeof value === 'symbol') return value.description ?? '';
  return '';
}
