import { describe, expect, it } from 'vitest';
import { escapeHtml, fileNameFromTitle } from './printable';

describe('escapeHtml', () => {
  it.each([
    ['<script>alert(1)</script>', '&lt;script&gt;alert(1)&lt;/script&gt;'],
    ['"><img src=x onerror=alert(1)>', '&quot;&gt;&lt;img src=x onerror=alert(1)&gt;'],
    ["it's", 'it&#39;s'],
    ['Tom & Jerry &amp;', 'Tom &amp; Jerry &amp;amp;'],
    ['</style><style>body{display:none}', '&lt;/style&gt;&lt;style&gt;body{display:none}'],
    ['<!-- comment -->', '&lt;!-- comment --&gt;'],
    ['line\nbreak', 'line\nbreak'],
    ['', ''],
  ])('%j', (input, expected) => {
    expect(escapeHtml(input)).toBe(expected);
  });

  it('treats a missing text as empty', () => {
    expect(escapeHtml(undefined)).toBe('');
    expect(escapeHtml(null)).toBe('');
  });

  it('leaves no markup alive when parsed back', () => {
    const hostile = '<img src=x onerror="window.hit=1"><b>bold</b>';
    const holder = document.createElement('div');
    holder.innerHTML = `<p title="${escapeHtml(hostile)}">${escapeHtml(hostile)}</p>`;
    expect(holder.querySelectorAll('img, b')).toHaveLength(0);
    expect(holder.querySelector('p')?.textContent).toBe(hostile);
    expect(holder.querySelector('p')?.getAttribute('title')).toBe(hostile);
  });
});

describe('fileNameFromTitle', () => {
  it.each([
    ['Practice Worksheet', 'practice-worksheet'],
    ['../../etc/passwd', 'etc-passwd'],
    ['Übung: Wörter & Sätze!', 'übung-wörter-sätze'],
    ['***', 'fallback'],
    ['', 'fallback'],
  ])('%j → %j', (title, expected) => {
    expect(fileNameFromTitle(title, 'fallback')).toBe(expected);
  });
});
