import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ReportSheet, REPORT_THANKS_MS } from './ReportSheet';
import { TimeOfDayPicker } from './TimeOfDayPicker';

const submitReport = vi.fn<(body: unknown) => Promise<unknown>>();

vi.mock('@/api/account', async () => {
  const { useMutation } = await import('@tanstack/react-query');
  return {
    useSubmitReportMutation: () => useMutation({ mutationFn: (body: unknown) => submitReport(body) }),
  };
});

function withQueryClient(children: ReactNode) {
  const client = new QueryClient({ defaultOptions: { mutations: { retry: false } } });
  return <QueryClientProvider client={client}>{children}</QueryClientProvider>;
}

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('ReportSheet', () => {
  beforeEach(() => submitReport.mockReset());

  const target = { targetType: 'vocabulary' as const, targetId: 'v1', word: 'quill', pronunciation: '', level: 'B2' };

  it('sends only with an issue and a description, and thanks then dismisses', async () => {
    vi.useFakeTimers();
    submitReport.mockResolvedValue({});
    const onDismiss = vi.fn();
    render(withQueryClient(<ReportSheet target={target} onDismiss={onDismiss} />));
    const button = screen.getByRole('button', { name: /SUBMIT REPORT/ });
    expect(button).toHaveProperty('disabled', true);
    fireEvent.click(screen.getByRole('radio', { name: /Level/ }));
    fireEvent.change(screen.getByLabelText('DESCRIBE THE ISSUE'), { target: { value: '   ' } });
    expect(button).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByLabelText('DESCRIBE THE ISSUE'), { target: { value: 'It is C1' } });
    fireEvent.change(screen.getByLabelText('SUGGEST A CORRECTION (OPTIONAL)'), { target: { value: '  ' } });
    await act(async () => fireEvent.click(button));
    expect(submitReport).toHaveBeenCalledWith({
      targetType: 'vocabulary',
      targetId: 'v1',
      targetSnapshot: { word: 'quill', pronunciation: '', level: 'B2' },
      issueType: 'level',
      description: 'It is C1',
    });
    expect(screen.getByText('Report submitted')).toBeTruthy();
    act(() => vi.advanceTimersByTime(REPORT_THANKS_MS));
    expect(onDismiss).toHaveBeenCalledOnce();
  });

  it('keeps what was typed after a failure and tries again', async () => {
    submitReport.mockRejectedValueOnce(new Error('offline')).mockResolvedValueOnce({});
    render(withQueryClient(<ReportSheet target={target} onDismiss={vi.fn()} initialIssue="definition" />));
    fireEvent.change(screen.getByLabelText('DESCRIBE THE ISSUE'), { target: { value: 'wrong sense' } });
    await act(async () => fireEvent.click(screen.getByRole('button', { name: /SUBMIT REPORT/ })));
    expect(screen.getByRole('alert').textContent).toBe("Couldn't submit your report right now. Please try again.");
    expect((screen.getByLabelText('DESCRIBE THE ISSUE') as HTMLTextAreaElement).value).toBe('wrong sense');
    await act(async () => fireEvent.click(screen.getByRole('button', { name: /SUBMIT REPORT/ })));
    expect(submitReport).toHaveBeenCalledTimes(2);
    expect(screen.getByText('Report submitted')).toBeTruthy();
  });

  it('offers the exercise issues for an exercise', () => {
    render(
      withQueryClient(
        <ReportSheet
          target={{ targetType: 'exercise_item', targetId: 'e', exerciseType: 'Cloze', promptExcerpt: 'A & <b>' }}
          onDismiss={vi.fn()}
        />,
      ),
    );
    expect(screen.getAllByRole('radio').map((r) => r.textContent)).toEqual([
      'Question Wrong',
      'Answer Key Wrong',
      'Unclear Instructions',
      'Technical Issue',
      'Other',
    ]);
    expect(screen.getByText('A & <b>')).toBeTruthy();
  });
});

describe('TimeOfDayPicker', () => {
  it('starts at the value, reports a slot press, and adopts a late value once', () => {
    const onChange = vi.fn();
    const { rerender } = render(<TimeOfDayPicker value={null} onChange={onChange} />);
    expect(screen.getByTestId('time-value').textContent).toBe('20:00');
    rerender(<TimeOfDayPicker value="07:30" onChange={onChange} />);
    expect(screen.getByTestId('time-value').textContent).toBe('07:30');
    expect(screen.getByRole('radio', { name: 'MORNING' }).getAttribute('aria-checked')).toBe('true');
    rerender(<TimeOfDayPicker value="21:00" onChange={onChange} />);
    expect(screen.getByTestId('time-value').textContent).toBe('07:30');
    fireEvent.click(screen.getByRole('radio', { name: 'AFTERNOON' }));
    expect(onChange).toHaveBeenLastCalledWith('14:00');
  });

  it('reports 24:00 for a drag to the far right', () => {
    const onChange = vi.fn();
    render(<TimeOfDayPicker value="08:00" onChange={onChange} />);
    const track = screen.getByTestId('time-track');
    fireEvent.pointerDown(track, { clientX: 10, pointerId: 1 });
    fireEvent.pointerMove(track, { clientX: 900, pointerId: 1 });
    fireEvent.pointerUp(track, { clientX: 900, pointerId: 1 });
    expect(onChange).toHaveBeenLastCalledWith('24:00');
  });
});
