import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { useRovingFocus } from './useRovingFocus';

function Group({ role, disabled = '' }: { role: 'radio' | 'tab'; disabled?: string }) {
  const ref = useRef<HTMLDivElement>(null);
  const [chosen, setChosen] = useState('b');
  useRovingFocus(ref, role);
  return (
    <div ref={ref} role={role === 'radio' ? 'radiogroup' : 'tablist'} aria-label="group">
      {['a', 'b', 'c', 'd'].map((name) => (
        <button
          key={name}
          type="button"
          role={role}
          disabled={name === disabled}
          {...(role === 'radio' ? { 'aria-checked': chosen === name } : { 'aria-selected': chosen === name })}
          onClick={() => setChosen(name)}
        >
          {name}
        </button>
      ))}
    </div>
  );
}

afterEach(cleanup);

const stops = () => [...document.querySelectorAll<HTMLElement>('[role="radio"], [role="tab"]')].filter((option) => option.tabIndex === 0).map((option) => option.textContent);

describe('useRovingFocus', () => {
  it.each(['radio', 'tab'] as const)('a %s group is one Tab stop: the chosen option', (role) => {
    render(<Group role={role} />);
    expect(stops()).toEqual(['b']);
  });

  it.each([
    ['ArrowRight', 'c'],
    ['ArrowDown', 'c'],
    ['ArrowLeft', 'a'],
    ['ArrowUp', 'a'],
    ['Home', 'a'],
    ['End', 'd'],
  ])('%s moves to and chooses %s', (key, expected) => {
    render(<Group role="radio" />);
    const start = screen.getByRole('radio', { name: 'b' });
    act(() => start.focus());
    fireEvent.keyDown(start, { key });
    const target = screen.getByRole('radio', { name: expected });
    expect(document.activeElement).toBe(target);
    expect(target.getAttribute('aria-checked')).toBe('true');
    expect(stops()).toEqual([expected]);
  });

  it('wraps round at both ends and passes over a disabled option', () => {
    render(<Group role="tab" disabled="a" />);
    const last = screen.getByRole('tab', { name: 'd' });
    act(() => last.focus());
    fireEvent.keyDown(last, { key: 'ArrowRight' });
    expect(document.activeElement).toBe(screen.getByRole('tab', { name: 'b' }));
    fireEvent.keyDown(document.activeElement as HTMLElement, { key: 'ArrowLeft' });
    expect(document.activeElement).toBe(last);
  });

  it('leaves other keys and modified arrows alone', () => {
    render(<Group role="radio" />);
    const start = screen.getByRole('radio', { name: 'b' });
    act(() => start.focus());
    for (const init of [{ key: 'a' }, { key: 'ArrowRight', altKey: true }]) {
      expect(fireEvent.keyDown(start, init)).toBe(true);
      expect(document.activeElement).toBe(start);
    }
  });
});
