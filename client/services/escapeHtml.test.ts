import { describe, expect, it } from 'vitest';
import { escapeHtml } from './escapeHtml';

describe('escapeHtml', () => {
  it.each([
    ['<script>alert(1)</script>', '&lt;script&gt;alert(1)&lt;/script&gt;'],
    ['" onmouseover="x', '&quot; onmouseover=&quot;x'],
    ['&lt; stays visible as typed', '&amp;lt; stays visible as typed'],
    ['Tom & Jerry <3', 'Tom &amp; Jerry &lt;3'],
    ['plain café', 'plain café'],
    ['', ''],
  ])('%j becomes %j', (input, output) => {
    expect(escapeHtml(input)).toBe(output);
  });
});
