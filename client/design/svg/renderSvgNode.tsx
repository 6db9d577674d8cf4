import { createElement, type ReactElement, type ReactNode } from 'react';
import type { SvgNode } from './svgNode';

// React spells SVG's hyphenated attributes in camel case; "xmlns" and friends are left as they are.
function reactAttributeName(name: string): string {
  if (name.startsWith('xmlns') || name.startsWith('xml:')) return name;
  return name.replace(/-([a-z])/g, (_, letter: string) => letter.toUpperCase());
}

export function renderSvgNode(node: SvgNode | string, key?: number): ReactNode {
  if (typeof node === 'string') return node;
  const props: Record<string, unknown> = key === undefined ? {} : { key };
  for (const [name, value] of Object.entries(node.attrs)) {
    if (value !== undefined) props[reactAttributeName(name)] = value;
  }
  const children = (node.children ?? []).map((child, index) => renderSvgNode(child, index));
  return createElement(node.tag, props, ...children) as ReactElement;
}
