import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { activeFilterTokens, hasActiveFilters, measureFilterAnchor, popoverPosition, type FilterGroup } from './filterModel';
import { FilterPopover } from './FilterPopover';
import { FilterRail } from './FilterRail';
import { FilterSheet } from './FilterSheet';
import { FilterStamp } from './FilterStamp';
import { FilterTokenChip } from './FilterTokenChip';

afterEach(cleanup);

function groupsOf(active: string[] = []): FilterGroup[] {
  const token = (id: string, count?: number) => ({ id, label: id.toUpperCase(), count, isActive: active.includes(id), onPress: vi.fn() });
  return [
    { id: 'level', label: 'Level', tokens: [token('a1', 3), token('b1')] },
    { id: 'date', label: 'Captured', tokens: [token('today'), token('week', 0)] },
  ];
}

describe('the filter model', () => {
  it('lists active tokens in group order, then token order', () => {
    const groups = groupsOf(['week', 'b1', 'a1']);
    expect(hasActiveFilters(groupsOf())).toBe(false);
    expect(activeFilterTokens(groups).map((token) => token.id)).toEqual(['a1', 'b1', 'week']);
  });

  it.each([
    [{ x: 900, y: 100 }, { x: 0, y: 0, width: 1000 }, { left: 648, top: 108 }],
    [{ x: 2, y: 40 }, { x: 0, y: 0, width: 1000 }, { left: 12, top: 48 }],
    [{ x: 300, y: 140 }, { x: 84, y: 20, width: 1000 }, { left: 216, top: 128 }],
    [{ x: 900, y: 100 }, { x: 0, y: 0, width: null }, { left: 900, top: 108 }],
  ])('a 340-wide card for anchor %j in layer %j sits at %j', (anchor, layer, place) => {
    expect(popoverPosition(anchor, layer, 340)).toEqual(place);
  });

  it('measures an element bottom-left, and falls back to 0, 0', () => {
    const element = document.createElement('button');
    element.getBoundingClientRect = () => ({ left: 30, top: 50, height: 20, width: 80, right: 110, bottom: 70, x: 30, y: 50, toJSON: () => ({}) });
    const seen: unknown[] = [];
    measureFilterAnchor(element, (anchor) => seen.push(anchor));
    measureFilterAnchor(null, (anchor) => seen.push(anchor));
    expect(seen).toEqual([{ x: 30, y: 70 }, { x: 0, y: 0 }]);
  });
});

describe('FilterTokenChip', () => {
  it('shows a count of 0, none without a count, and reports press-in and press', () => {
    const onPressIn = vi.fn();
    const onPress = vi.fn();
    const { rerender } = render(<FilterTokenChip token={{ id: 't', label: 'A1', count: 0, isActive: false, onPressIn, onPress }} />);
    expect(screen.getByTestId('filter-token-count').textContent).toBe('0');
    fireEvent.pointerDown(screen.getByRole('button'));
    fireEvent.click(screen.getByRole('button'));
    expect([onPressIn.mock.calls.length, onPress.mock.calls.length]).toEqual([1, 1]);
    rerender(<FilterTokenChip token={{ id: 't', label: 'A1', isActive: true, onPress }} />);
    expect(screen.queryByTestId('filter-token-count')).toBeNull();
    expect(screen.getByRole('button').getAttribute('aria-pressed')).toBe('true');
  });
});

/** The caller's texts, in a language other than the kit's own default. */
const GERMAN = { resetLabel: 'LEEREN', closeSearchLabel: 'Schließen' };

describe('FilterStamp', () => {
  it('without active filters shows the empty label, no pills, no reset, and no search button without onSearchChange', () => {
    render(<FilterStamp groups={groupsOf()} onPress={vi.fn()} onReset={vi.fn()} {...GERMAN} emptyLabel="ALL WORDS" resultLabel="20 / 100" />);
    expect(screen.getByTestId('filter-stamp').textContent).toContain('ALL WORDS');
    expect(screen.queryByRole('button', { name: 'LEEREN' })).toBeNull();
    expect(screen.queryByRole('button', { name: 'Search' })).toBeNull();
    expect(document.querySelectorAll('[data-filter-pill]')).toHaveLength(0);
  });

  it('with two active tokens in different groups shows two pills in group order and an empty stamp text', () => {
    const groups = groupsOf(['week', 'a1']);
    const onReset = vi.fn();
    render(<FilterStamp groups={groups} onPress={vi.fn()} onReset={onReset} {...GERMAN} emptyLabel="ALL WORDS" onSearchChange={vi.fn()} setIsSearchOpen={vi.fn()} />);
    expect(screen.getByTestId('filter-stamp').textContent).not.toContain('ALL WORDS');
    const pills = [...document.querySelectorAll('[data-filter-pill]')];
    expect(pills.map((pill) => pill.getAttribute('data-filter-pill'))).toEqual(['a1', 'week']);
    fireEvent.click(pills[1] as Element);
    expect(groups[1]?.tokens[1]?.onPress).toHaveBeenCalled();
    expect(screen.getByRole('button', { name: 'Search' })).toBeTruthy();
    // The kit's own words are only the default placeholder: the reset is named by the caller.
    fireEvent.click(screen.getByRole('button', { name: 'LEEREN' }));
    expect(onReset).toHaveBeenCalled();
    expect(screen.queryByRole('button', { name: 'Reset' })).toBeNull();
  });

  it('closing the search clears its text', () => {
    const changes: string[] = [];
    function Harness() {
      const [open, setOpen] = useState(true);
      return (
        <FilterStamp groups={groupsOf()} onPress={vi.fn()} onReset={vi.fn()} {...GERMAN} isSearchOpen={open} setIsSearchOpen={setOpen} searchValue="harb" onSearchChange={(text) => changes.push(text)} />
      );
    }
    render(<Harness />);
    expect(document.activeElement?.tagName).toBe('INPUT');
    fireEvent.click(screen.getByRole('button', { name: 'Schließen' }));
    expect(changes).toEqual(['']);
    expect(screen.queryByRole('searchbox')).toBeNull();
  });
});

describe('reset controls', () => {
  it('the rail shows its reset chip only while filters are active', () => {
    const onReset = vi.fn();
    const { rerender } = render(<FilterRail groups={groupsOf()} onReset={onReset} {...GERMAN} />);
    expect(screen.queryByRole('button', { name: 'LEEREN' })).toBeNull();
    rerender(<FilterRail groups={groupsOf(['b1'])} onReset={onReset} {...GERMAN} resultLabel="4 words" />);
    fireEvent.click(screen.getByRole('button', { name: 'LEEREN' }));
    expect(onReset).toHaveBeenCalled();
    expect(screen.getByText('4 words')).toBeTruthy();
  });

  it('the popover and the sheet disable their reset without active filters', () => {
    const anchor = { x: 10, y: 10 };
    render(<FilterPopover visible onClose={vi.fn()} groups={groupsOf()} onReset={vi.fn()} resetLabel="CLEAR" doneLabel="DONE" label="FILTER WORDS" anchor={anchor} />);
    expect((screen.getByRole('button', { name: 'CLEAR' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByRole('dialog', { name: 'FILTER WORDS' })).toBeTruthy();
    cleanup();
    render(<FilterSheet visible onClose={vi.fn()} groups={groupsOf()} onReset={vi.fn()} title="FILTER" resetLabel="CLEAR" doneLabel="DONE" />);
    expect((screen.getByRole('button', { name: 'CLEAR' }) as HTMLButtonElement).disabled).toBe(true);
    // The sheet is named by its title.
    expect(screen.getByRole('dialog', { name: 'FILTER' })).toBeTruthy();
  });

  it('the popover draws nothing without an anchor and closes from its backdrop', () => {
    const onClose = vi.fn();
    const { rerender } = render(<FilterPopover visible onClose={onClose} groups={groupsOf(['a1'])} onReset={vi.fn()} resetLabel="CLEAR" doneLabel="DONE" label="FILTER WORDS" anchor={null} />);
    expect(screen.queryByTestId('filter-popover-layer')).toBeNull();
    rerender(<FilterPopover visible onClose={onClose} groups={groupsOf(['a1'])} onReset={vi.fn()} resetLabel="CLEAR" doneLabel="DONE" label="FILTER WORDS" anchor={{ x: 5, y: 5 }} />);
    expect((screen.getByRole('button', { name: 'CLEAR' }) as HTMLButtonElement).disabled).toBe(false);
    fireEvent.click(screen.getByTestId('filter-popover-backdrop'));
    expect(onClose).toHaveBeenCalled();
  });
});
