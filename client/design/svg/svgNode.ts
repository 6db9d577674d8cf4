/**
 * A neutral description of an SVG picture, so one builder can feed both a standalone
 * document text (for the host's icon files) and React elements (for the page).
 */
export type SvgAttributeValue = string | number;

export interface SvgNode {
  tag: string;
  attrs: Readonly<Record<string, SvgAttributeValue | undefined>>;
  children?: ReadonlyArray<SvgNode | string>;
}

export function svg(
  tag: string,
  attrs: Record<string, SvgAttributeValue | undefined>,
  ...children: Array<SvgNode | string | false | null | undefined>
): SvgNode {
  return { tag, attrs, children: children.filter((c): c is SvgNode | string => c !== false && c != null) };
}

/** XML character data: the five characters that could break out of text or an attribute. */
export function escapeXml(text: string): string {
  return text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/"/g, '&quot;')
    .replace(/'/g, '&apos;');
}

export function serializeSvg(node: SvgNode | string): string {
  if (typeof node === 'string') return escapeXml(node);
  const attrs = Object.entries(node.attrs)
    .filter((entry): entry is [string, SvgAttributeValue] => entry[1] !== undefined)
    .map(([name, value]) => ` ${name}="${escapeXml(String(value))}"`)
    .join('');
  const children = node.children ?? [];
  if (children.length === 0) return `<${node.tag}${attrs}/>`;
  return `<${node.tag}${attrs}>${children.map(serializeSvg).join('')}</${node.tag}>`;
}

/** Three decimals at most, written without trailing zeros. */
export function round3(value: number): number {
  const rounded = Math.round(value * 1000) / 1000;
  return Object.is(rounded, -0) ? 0 : rounded;
}
