/**
 * A number with decimals as the interface language writes it: "1.7" in English, "1,7" in German
 * and Russian.
 */
export function formatDecimal(value: number, language: string, fractionDigits: { min: number; max: number }): string {
  return new Intl.NumberFormat(language, {
    minimumFractionDigits: fractionDigits.min,
    maximumFractionDigits: fractionDigits.max,
  }).format(value);
}
