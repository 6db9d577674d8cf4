import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ActionMenu } from './ActionMenu';
import { AppBottomSheet, sheetDragCloses } from './AppBottomSheet';
import { SectionTitle } from './ScreenLayout';
import { AvatarBadge, NotificationBadge } from './Badges';
import { ContextTagInput } from './ContextTagInput';
import { splitTagInput } from './contextTags';
import { EngravedBar, engravedBarFillWidth } from './EngravedShapes';
import { drawerReleaseCloses } from './NotificationDrawer';
import { WeekRibbon, weekRibbonColumnWidth, weekRibbonFill, WeeklyProgressDays, weeklyRingOffset } from './WeekDisplays';

afterEach(cleanup);

describe('EngravedBar', () => {
  it.each([
    [0.01, 6],
    [0, 0],
    [1.5, 200],
    [0.5, 100],
    [Number.NaN, 0],
  ])('ratio %s on a 200-wide bar fills %s', (ratio, expected) => {
    expect(engravedBarFillWidth(ratio, 200, 6)).toBe(expected);
  });

  it('draws only the track at ratio 0', () => {
    const { container } = render(<EngravedBar ratio={0} width={200} color="#ff0000" />);
    expect(container.querySelectorAll('rect')).toHaveLength(1);
  });
});

describe('splitTagInput', () => {
  it.each([
    ['travel,food,ci', ['travel', 'food'], 'ci'],
    [',,', [], ''],
    ['plain', [], 'plain'],
    [' a , b ,', ['a', 'b'], ''],
  ])('%j', (text, tags, remainder) => {
    expect(splitTagInput(text)).toEqual({ tags, remainder });
  });
});

describe('ContextTagInput', () => {
  function Harness({ onAdd, onRemove }: { onAdd: (t: string) => void; onRemove: (t: string) => void }) {
    const [tags, setTags] = useState(['a', 'b']);
    return (
      <ContextTagInput
        tags={tags}
        onAddTag={(t) => {
          onAdd(t);
          setTags((all) => [...all, t]);
        }}
        onRemoveTag={(t) => {
          onRemove(t);
          setTags((all) => all.filter((x) => x !== t));
        }}
      />
    );
  }

  it('adds finished pieces, keeps the rest, submits on Enter and removes the last tag on Backspace', () => {
    const onAdd = vi.fn();
    const onRemove = vi.fn();
    render(<Harness onAdd={onAdd} onRemove={onRemove} />);
    const input = screen.getByPlaceholderText('Add more...') as HTMLInputElement;
    fireEvent.change(input, { target: { value: 'travel,food,ci' } });
    expect(onAdd.mock.calls).toEqual([['travel'], ['food']]);
    expect(input.value).toBe('ci');
    fireEvent.keyDown(input, { key: 'Enter' });
    expect(onAdd).toHaveBeenLastCalledWith('ci');
    expect(input.value).toBe('');
    fireEvent.keyDown(input, { key: 'Backspace' });
    expect(onRemove).toHaveBeenCalledWith('ci');
  });

  it('shows its placeholder while there are no tags and ignores blank submits', () => {
    const onAdd = vi.fn();
    render(<ContextTagInput tags={[]} onAddTag={onAdd} onRemoveTag={vi.fn()} />);
    const input = screen.getByPlaceholderText('Add a context (e.g. finance)');
    fireEvent.change(input, { target: { value: '   ' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    fireEvent.keyDown(input, { key: 'Backspace' });
    expect(onAdd).not.toHaveBeenCalled();
  });
});

describe('AppBottomSheet', () => {
  it('renders nothing until first opened, then stays mounted but closed', () => {
    const { rerender } = render(
      <AppBottomSheet visible={false} onClose={vi.fn()}>
        <p>inside</p>
      </AppBottomSheet>,
    );
    expect(screen.queryByText('inside')).toBeNull();
    rerender(
      <AppBottomSheet visible onClose={vi.fn()}>
        <p>inside</p>
      </AppBottomSheet>,
    );
    expect(screen.getByTestId('bottom-sheet').dataset.open).toBe('true');
    rerender(
      <AppBottomSheet visible={false} onClose={vi.fn()}>
        <p>inside</p>
      </AppBottomSheet>,
    );
    expect(screen.getByText('inside')).toBeTruthy();
    expect(screen.getByTestId('bottom-sheet').dataset.open).toBe('false');
  });

  it('closes on the backdrop and on Escape', () => {
    const onClose = vi.fn();
    render(<AppBottomSheet visible onClose={onClose} />);
    fireEvent.click(screen.getByTestId('bottom-sheet-backdrop'));
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it('is named by its title, takes the focus while open and gives it back on close', async () => {
    function Page({ open }: { open: boolean }) {
      return (
        <>
          <button type="button">before</button>
          <AppBottomSheet visible={open} onClose={vi.fn()}>
            <SectionTitle sheetTitle title="Lookup" />
            <SectionTitle title="Glass" />
            <button type="button">first</button>
            <button type="button">last</button>
          </AppBottomSheet>
        </>
      );
    }
    const { rerender } = render(<Page open={false} />);
    screen.getByText('before').focus();
    rerender(<Page open />);
    const dialog = screen.getByRole('dialog');
    expect(dialog.getAttribute('aria-labelledby')).toBe(screen.getByText('LOOKUP').id);
    expect(screen.getByRole('dialog', { name: 'LOOKUP' })).toBe(dialog);
    await vi.waitFor(() => expect(document.activeElement).toBe(dialog));
    rerender(<Page open={false} />);
    await vi.waitFor(() => expect(document.activeElement).toBe(screen.getByText('before')));
  });

  it.each([
    [300, 0, 1000, true],
    [200, 0, 1000, false],
    [10, 1200, 1000, true],
  ])('a drag of %s at velocity %s on a %s-high sheet closes: %s', (offset, velocity, height, expected) => {
    expect(sheetDragCloses(offset, velocity, height)).toBe(expected);
  });
});

describe('ActionMenu', () => {
  it('closes before running the pressed item', () => {
    const order: string[] = [];
    render(
      <ActionMenu
        visible
        title="Word"
        cancelLabel="Cancel"
        onClose={() => order.push('close')}
        items={[{ text: 'Delete', style: 'destructive', onPress: () => order.push('delete') }]}
      />,
    );
    fireEvent.click(screen.getByRole('menuitem', { name: 'Delete' }));
    expect(order).toEqual(['close', 'delete']);
  });

  it('ignores presses on the card and closes on backdrop, cancel and Escape', () => {
    const onClose = vi.fn();
    render(<ActionMenu visible title="T" cancelLabel="Cancel" onClose={onClose} items={[]} />);
    fireEvent.click(screen.getByRole('menu'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByTestId('action-menu-backdrop'));
    fireEvent.click(screen.getByText('Cancel'));
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(3);
  });
});

describe('NotificationDrawer release', () => {
  it.each([
    [0.25, true],
    [0.15, false],
    [0.2, false],
  ])('a swipe of %s of the window closes: %s', (share, expected) => {
    expect(drawerReleaseCloses(share * 1000, 1000)).toBe(expected);
  });
});

describe('badges', () => {
  it('draws nothing for a count of 0', () => {
    const { container } = render(<NotificationBadge count={0} />);
    expect(container.innerHTML).toBe('');
  });

  it('shows the count on the avatar and presses through to the handler', async () => {
    const onPress = vi.fn();
    render(<AvatarBadge letter="Q" notificationCount={3} onNotificationPress={onPress} accessibilityLabel="Avatar and notifications" />);
    const button = screen.getByRole('button', { name: 'Avatar and notifications, 3' });
    expect(screen.getByTestId('notification-badge').textContent).toBe('3');
    await act(async () => fireEvent.click(button));
    expect(onPress).toHaveBeenCalledOnce();
  });
});

describe('week displays', () => {
  it('cuts a 296-wide ribbon into 39-wide columns and fills active days', () => {
    expect(weekRibbonColumnWidth(296)).toBe(39);
    expect(weekRibbonFill(0.2, true)).toBe(1);
    expect(weekRibbonFill(0.2, false)).toBe(0.2);
    expect(weekRibbonFill(undefined, false)).toBe(0);
    expect(weekRibbonFill(3, false)).toBe(1);
    const { getByTestId } = render(<WeekRibbon activeDays={['Mo']} dayProgress={{ Mo: 0.2, Tu: 0.5 }} />);
    expect(getByTestId('ribbon-day-Mo').querySelector('[data-fill]')?.getAttribute('data-fill')).toBe('1');
    expect(getByTestId('ribbon-day-Tu').querySelector('[data-fill]')?.getAttribute('data-fill')).toBe('0.5');
  });

  it('draws half a ring for half a day and the full ring for active days and today', () => {
    const c = 2 * Math.PI * 13;
    const base = { active: false, today: false, useTodayProgress: true };
    expect(weeklyRingOffset('Mo', { ...base, dayProgress: { Mo: 0.5 } })).toBeCloseTo(c / 2);
    expect(weeklyRingOffset('Mo', { ...base, progressOffsets: { Mo: 7 }, dayProgress: { Mo: 0.5 } })).toBe(7);
    expect(weeklyRingOffset('Mo', { ...base, active: true })).toBe(0);
    expect(weeklyRingOffset('Mo', { ...base, today: true })).toBe(0);
    expect(weeklyRingOffset('Mo', { ...base, today: true, useTodayProgress: false })).toBeCloseTo(c);
    const { getByTestId } = render(<WeeklyProgressDays dayProgress={{ We: 0.5 }} />);
    const ring = getByTestId('progress-day-We').querySelector('[data-role="progress"]');
    expect(Number(ring?.getAttribute('stroke-dashoffset'))).toBeCloseTo(c / 2);
  });
});
